#pragma once

#include "credential_sheet.h"

#include "features/loyalty/data/repository/walk_in_identity_repository.h"

#include <optional>

namespace vorna {

class QrCodeView;
class VornaSheet;

// The customer's walk-in code, shown at a dealer's counter: the QR code of its token.
class WalkInCodeSheet final : public CredentialSheet
{
    Q_OBJECT

public:
    explicit WalkInCodeSheet(WalkInIdentityRepository repository = {}, QWidget *parent = nullptr);

    static VornaSheet *open(QWidget *context);

    // The side of the QR code: 55 % of the window's width, and no more than the room the
    // sheet leaves it under the title and the hint (room: what the box may take), at least
    // 160; the column scrolls when even that does not fit.
    static int qrSide(int windowWidth, int room);

    const std::optional<QString> &token() const { return m_token; }
    QrCodeView *qrCode() const { return m_qr; }

protected:
    void windowResized() override;

private:
    QCoro::Task<void> load();
    int currentQrSide() const;

    WalkInIdentityRepository m_repository;
    std::optional<QString> m_token;
    QrCodeView *m_qr = nullptr;
};

}  // namespace vorna
