#pragma once

#include "features/stock/api/stock_brand_balance_model.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <functional>

namespace vorna {

class CusButton;
class CusTextForm;
class KitText;
class StockTapCard;

// The selected brand's low-stock threshold: a line that opens an editor with minus, the
// number and plus (0 to 999999, 10 for a brand without one) and Confirm.
class StockThresholdRow final : public QWidget
{
    Q_OBJECT

public:
    static constexpr qint64 kMaxThreshold = 999'999;
    static constexpr qint64 kFirstThreshold = 10;

    // save writes the threshold and answers whether it was written.
    StockThresholdRow(const StockBrandBalanceModel &balance,
                      std::function<QCoro::Task<bool>(qint64)> save, QWidget *parent = nullptr);

    bool isOpen() const { return m_open; }
    qint64 value() const { return m_value; }
    StockTapCard *header() const { return m_header; }
    CusTextForm *field() const { return m_field; }
    CusButton *confirmButton() const { return m_confirm; }
    void step(int delta);
    QCoro::Task<void> confirm();

private:
    void setValue(qint64 value);
    void onTyped(const QString &text);
    void showEditor();

    std::function<QCoro::Task<bool>(qint64)> m_save;
    bool m_open = false;
    bool m_saving = false;
    qint64 m_value;
    StockTapCard *m_header;
    QWidget *m_editor;
    CusTextForm *m_field;
    CusButton *m_confirm;
};

}  // namespace vorna
