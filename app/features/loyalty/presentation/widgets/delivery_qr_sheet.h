#pragma once

#include "credential_sheet.h"

#include "features/loyalty/api/delivery_qr_repository.h"

#include <optional>

namespace vorna {

class KitText;
class QrCodeView;
class VornaSheet;

// The customer's delivery credential for one order, shown at the door: the QR code of its
// token and, when the server sends one, the short code to read out. Each opening asks the
// server again.
class DeliveryQrSheet final : public CredentialSheet
{
    Q_OBJECT

public:
    DeliveryQrSheet(QString orderId, DeliveryQrRepository repository, QWidget *parent = nullptr);

    // Opens the sheet for orderId over context's window.
    static VornaSheet *open(QWidget *context, const QString &orderId);

    // The side of the QR code for a window this wide: 55 % of it, held to 160..260.
    static int qrSide(int windowWidth);

    const std::optional<DeliveryCredential> &credential() const { return m_credential; }
    QrCodeView *qrCode() const { return m_qr; }
    // The short code's text, or null while none is shown.
    KitText *codeText() const { return m_code; }

protected:
    void windowResized() override;

private:
    QCoro::Task<void> load();
    void showLoaded();

    QString m_orderId;
    DeliveryQrRepository m_repository;
    std::optional<DeliveryCredential> m_credential;
    QrCodeView *m_qr = nullptr;
    KitText *m_code = nullptr;
};

}  // namespace vorna
