#pragma once

#include "features/signature/api/signature_repository.h"

#include "core/bloc/cubit.h"
#include "core/bloc/write_intent.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace vorna {

struct MySignatureState final
{
    // The first read is running.
    bool loading = true;
    // The PNG the platform holds.
    std::optional<QByteArray> stored{};
    // The pad is shown instead of the stored signature.
    bool drawing = false;
    // A save or a removal is running.
    bool busy = false;
    // A save or a removal succeeded during this visit.
    bool changed = false;
    // The code of the last failure; cleared when the next action starts.
    QString errorCode{};

    bool operator==(const MySignatureState &) const = default;
};

// The stored signature for its page: read, replaced and removed one write at a time. A
// write whose answer was lost is read back from the stored signature before it is sent
// again.
class MySignatureCubit final : public Cubit<MySignatureState>
{
public:
    explicit MySignatureCubit(SignatureRepository repository = {});

    // Reads the stored signature; none opens the pad. Shows no loader after the first read.
    QCoro::Task<void> load();
    // Stores png; true when it was stored.
    QCoro::Task<bool> save(QByteArray png);
    QCoro::Task<bool> remove();

    // The pad in place of the stored signature, and back.
    void startDrawing();
    void cancelDrawing();

private:
    template <typename Write> QCoro::Task<bool> write(WriteIntent &intent, Write write);

    SignatureRepository m_repository;
    WriteIntent m_saveIntent;
    WriteIntent m_removeIntent;
};

}  // namespace vorna
