#pragma once

#include "features/history/data/models/legacy_order.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <functional>

namespace vorna {

// "vorna_receipt_", the ticket with every character but letters, digits, "-" and "_" turned
// into "_", and ".png": a name that stays one plain file name.
QString orderReceiptFileName(const QString &ticketId);

// The receipt of a legacy order: a white panel 360 wide in black type, dated by the
// order's day in Kathmandu.
class OrderReceiptWidget final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 360;

    explicit OrderReceiptWidget(const Order &order, QWidget *parent = nullptr);

    // The labelled lines as shown, "label: value" each, then the date.
    QStringList lines() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Measured once placed, where the texts are read; again on a language change.
    void measure();

    Order m_order;
    int m_height = 0;
};

// The receipt with Cancel and Save: Save renders it at twice its size to PNG and writes the
// picture where the user chooses; a failure says so and keeps the page.
class OrderReceiptPage final : public QWidget
{
    Q_OBJECT

public:
    // Asked for the file to write, given the suggested path; empty: nothing is written.
    using ChooseSavePath = std::function<QString(QWidget *page, const QString &suggested)>;

    OrderReceiptPage(Order order, QWidget *parent);

    OrderReceiptWidget *receipt() const { return m_receipt; }
    // The save dialog in place (tests); null puts the system's back.
    static void setChooseSavePath(ChooseSavePath choose);
    // Renders and writes the picture; false when nothing was written.
    bool save();

private:
    Order m_order;
    OrderReceiptWidget *m_receipt;
};

// Opens the receipt's preview over context's page and completes when it closes.
QCoro::Task<void> shareOrderReceipt(QWidget *context, Order order);

}  // namespace vorna
