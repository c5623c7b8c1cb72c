#pragma once

#include "features/loyalty/api/delivery_qr_repository.h"

#include "core/widget/kit/kit_widget.h"

#include <optional>

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace vorna {

class KitText;
class QrCodeView;
class VornaSheet;

// The customer's delivery credential for one order, shown at the door: the QR code of its
// token and, when the server sends one, the short code to read out. It asks the server once
// when it opens and keeps nothing once closed.
class DeliveryQrSheet final : public KitWidget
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
    // The error line, or null while none is shown.
    KitText *errorText() const { return m_error; }

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<void> load();
    void readTexts();
    void showLoaded();
    void showError();
    void clearBody();
    // A sheet sliding out shows no answer that arrives meanwhile.
    bool closing() const;
    int windowHeight() const;

    QString m_orderId;
    DeliveryQrRepository m_repository;
    std::optional<DeliveryCredential> m_credential;
    QScrollArea *m_scroll;
    QVBoxLayout *m_column;
    KitText *m_title;
    KitText *m_hint;
    QWidget *m_body = nullptr;
    QrCodeView *m_qr = nullptr;
    KitText *m_codeLabel = nullptr;
    KitText *m_code = nullptr;
    KitText *m_codeHint = nullptr;
    KitText *m_error = nullptr;
};

}  // namespace vorna
