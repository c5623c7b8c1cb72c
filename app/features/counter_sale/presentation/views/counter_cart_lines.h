#pragma once

#include <QWidget>

#include <functional>
#include <vector>

class QVBoxLayout;

namespace vorna {

class KitText;
struct CounterCartLine;
struct CounterSaleLoaded;

// The cart: its title, "Tap a brand to add it." while empty, else one row per line with
// the brand, the kind, minus, the quantity, plus and the line's total ("…" until priced).
class CounterCartLines final : public QWidget
{
    Q_OBJECT

public:
    using SetQty = std::function<void(const QString &brandId, const QString &kind, qint64 qty)>;

    explicit CounterCartLines(SetQty setQty, QWidget *parent = nullptr);

    void setState(const CounterSaleLoaded &state);
    int rowCount() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    // The widgets of one cart line, kept while the cart has the same lines in the same order.
    struct Row
    {
        QString key;
        qint64 count;
        KitText *qty;
        KitText *total;
    };

    void rebuild(const CounterSaleLoaded &state);
    QString totalText(const CounterSaleLoaded &state, const CounterCartLine &line) const;

    SetQty m_setQty;
    std::vector<Row> m_rowWidgets;
    KitText *m_title;
    KitText *m_empty;
    QVBoxLayout *m_rows;
};

}  // namespace vorna
