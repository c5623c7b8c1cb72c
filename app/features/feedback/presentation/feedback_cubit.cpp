/*
 * Runs a feedback submission: refuse if one is uploading, check connectivity, then upload through
 * m_upload. The caller gets the end as a FeedbackEnd, while listeners follow the emitted loading,
 * success and error states.
 */
#include "feedback_cubit.h"

#include "core/bloc/owner.h"
#include "core/utils/connectivity_check.h"

namespace vorna {

namespace {

// The upload as a WriteIntent runs it. The legacy endpoint takes no key and cannot be asked
// whether a lost upload arrived: the next press sends it again.
struct FeedbackUploadWrite final
{
    using Value = bool;

    FeedbackRepository repository;
    FeedbackModal modal;

    // Built from the text and the file path; the picture's bytes play no part.
    QString figures() const { return modal.feedback + u'\n' + modal.imagePath; }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<bool> send(WriteAttempt) const { return repository.feedback(modal); }
};

}  // namespace

FeedbackCubit::FeedbackCubit(FeedbackRepository repository, ConnectivityCheck *connectivity)
    : Cubit(FeedbackState{})
    , m_repository(std::move(repository))
    , m_connectivity(connectivity)
{}

QCoro::Task<FeedbackEnd> FeedbackCubit::feedback(FeedbackModal modal)
{
    if (m_upload.running())
        co_return FeedbackEnd::busy;
    const Owner owner = this->owner();
    QCoro::Task<bool> checking =
        m_connectivity ? m_connectivity->isReachable() : checkConnectivity();
    const bool online = co_await owner.call(std::move(checking));
    // Returns before any state is emitted, so listeners hear nothing of an offline attempt and the
    // caller has to tell the user.
    if (!online)
        co_return FeedbackEnd::offline;
    emit(FeedbackState{.kind = FeedbackState::Kind::loading});
    FeedbackUploadWrite write{.repository = m_repository, .modal = std::move(modal)};
    const WriteResult<bool> result = co_await m_upload.run(owner, std::move(write));
    // Two calls can both pass the running() test while they wait for connectivity, so the write
    // itself may still report busy.
    if (result.end == WriteEnd::busy)
        co_return FeedbackEnd::busy;
    if (result.written()) {
        emit(FeedbackState{.kind = FeedbackState::Kind::success});
        co_return FeedbackEnd::sent;
    }
    // Carries a code, not a readable text; FeedbackListener translates it with messageCode().
    emit(FeedbackState{.kind = FeedbackState::Kind::error, .message = result.code()});
    co_return FeedbackEnd::failed;
}

}  // namespace vorna
