#pragma once

#include "features/order/api/order_v2_model.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace vorna {

class CusButton;
class IgnitingFlame;
class InvoiceReceiptCard;
class VornaAppBar;

// The invoice of one order as a receipt card, handed on as a PNG picture: both buttons
// render the card at 2.5 device pixels per pixel into the temporary folder and offer the
// file to the share service (a save dialog on the desktop).
class InvoicePage final : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal kPixelRatio = 2.5;

    InvoicePage(OrderV2Model order, QWidget *parent);
    ~InvoicePage() override;

    // "vorna_invoice_" + the order number with only its letters, digits, "-" and "_" kept,
    // + ".png": a number can never leave the folder or name another file.
    static QString invoiceFileName(const QString &orderNumber);

    VornaAppBar *appBar() const { return m_bar; }
    InvoiceReceiptCard *card() const { return m_card; }
    CusButton *shareButton() const { return m_share; }
    CusButton *downloadButton() const { return m_download; }
    bool isBusy() const { return m_busy; }

    // Renders the card into its file in the temporary folder: the file's path, or none when
    // the card is not shown or cannot be rendered or written.
    std::optional<QString> renderInvoiceFile() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void buildCard();
    void readTexts();
    QCoro::Task<void> withCapturedFile();
    void setBusy(bool busy);

    OrderV2Model m_order;
    InvoiceReceiptCard *m_card;
    CusButton *m_share;
    CusButton *m_download;
    IgnitingFlame *m_flame;
    QVBoxLayout *m_box;
    VornaAppBar *m_bar;
    bool m_busy = false;
};

}  // namespace vorna
