/*
 * Runs the reads and writes behind the signature page and publishes their outcome as state. A save
 * or a removal is wrapped in a small write type and handed to write(), which raises busy, runs the
 * intent, records the result and, after a success, calls load() so that the state shows what the
 * platform now holds. The busy flag is the shared gate: further writes and the switches between
 * pad and stored picture do nothing while it is set.
 */
#include "my_signature_cubit.h"

#include "core/bloc/owner.h"

#include <QCryptographicHash>

namespace vorna {

namespace {

// The platform replaces the stored signature; a lost answer is settled by whether it now
// holds these very bytes.
struct SignatureSave final
{
    using Value = bool;

    SignatureRepository repository;
    QByteArray png;

    // A digest of the whole PNG: the same bytes give the same text, without carrying the picture
    // itself.
    QString figures() const
    {
        return QString::fromLatin1(
            QCryptographicHash::hash(png, QCryptographicHash::Sha256).toHex());
    }
    QString keyAt(const QDateTime &) const { return QString(); }
    QCoro::Task<bool> send(WriteAttempt) const
    {
        const SignatureRepository signatures = repository;
        co_await signatures.save(png);
        co_return true;
    }
    QCoro::Task<std::optional<bool>> readBack(WriteAttempt) const
    {
        const SignatureRepository signatures = repository;
        const std::optional<QByteArray> stored = co_await signatures.fetch();
        if (stored && *stored == png)
            co_return true;
        // Other bytes, or none, give nullopt and not false: this read just does not confirm the
        // save.
        co_return std::nullopt;
    }
};

// A lost answer is settled by whether the platform still holds a signature.
struct SignatureRemoval final
{
    using Value = bool;

    SignatureRepository repository;

    QString figures() const { return QStringLiteral("remove"); }
    QString keyAt(const QDateTime &) const { return QString(); }
    QCoro::Task<bool> send(WriteAttempt) const
    {
        const SignatureRepository signatures = repository;
        co_await signatures.remove();
        co_return true;
    }
    QCoro::Task<std::optional<bool>> readBack(WriteAttempt) const
    {
        const SignatureRepository signatures = repository;
        const std::optional<QByteArray> stored = co_await signatures.fetch();
        // Absence is what the removal wanted, so it counts as done.
        if (!stored)
            co_return true;
        co_return std::nullopt;
    }
};

}  // namespace

MySignatureCubit::MySignatureCubit(SignatureRepository repository)
    : Cubit(MySignatureState{})
    , m_repository(std::move(repository))
{}

QCoro::Task<void> MySignatureCubit::load()
{
    const Owner owner = this->owner();
    const SignatureRepository repository = m_repository.ownedBy(owner);
    auto stored = co_await owner.attempt(asApiFailure(repository.fetch()));
    // Taken after the await, so that changes emitted while the read ran are kept.
    MySignatureState next = state();
    next.loading = false;
    if (stored) {
        // A stored picture closes the pad, as after a save, and none opens it. A failed read
        // leaves drawing and stored as they were.
        next.drawing = !stored->has_value();
        next.stored = std::move(*stored);
    } else {
        next.errorCode = stored.error().code();
    }
    emit(std::move(next));
}

template <typename Write>
QCoro::Task<bool> MySignatureCubit::write(WriteIntent &intent, Write write)
{
    // No co_await stands between this check and the emit that sets busy, so a second write cannot
    // slip in between.
    if (state().busy)
        co_return false;
    const Owner owner = this->owner();
    MySignatureState starting = state();
    starting.busy = true;
    starting.errorCode.clear();
    emit(std::move(starting));
    const WriteResult<bool> result = co_await intent.run(owner, std::move(write));
    MySignatureState next = state();
    next.busy = false;
    if (result.written())
        next.changed = true;
    else
        next.errorCode = result.code();
    emit(std::move(next));
    // The reload runs with busy already down. If it fails it only sets errorCode, and the write
    // still reports true.
    if (result.written())
        co_await load();
    co_return result.written();
}

QCoro::Task<bool> MySignatureCubit::save(QByteArray png)
{
    // Refused before busy is raised, so the state does not change.
    if (png.isEmpty())
        co_return false;
    SignatureSave save{.repository = m_repository, .png = std::move(png)};
    const bool written = co_await write(m_saveIntent, std::move(save));
    co_return written;
}

QCoro::Task<bool> MySignatureCubit::remove()
{
    SignatureRemoval removal{.repository = m_repository};
    const bool written = co_await write(m_removeIntent, std::move(removal));
    co_return written;
}

void MySignatureCubit::startDrawing()
{
    if (state().busy)
        return;
    MySignatureState next = state();
    next.drawing = true;
    next.errorCode.clear();
    emit(std::move(next));
}

void MySignatureCubit::cancelDrawing()
{
    // With nothing stored there would be nothing to show in place of the pad.
    if (state().busy || !state().stored)
        return;
    MySignatureState next = state();
    next.drawing = false;
    emit(std::move(next));
}

}  // namespace vorna
