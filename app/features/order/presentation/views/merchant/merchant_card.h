#pragma once

#include <QWidget>

class QVBoxLayout;

namespace vorna {

class RoundedPanel;

// A surface-coloured card with corner radius 12 and a faint shadow, holding its widgets
// one under the other with the inner space it is given.
class MerchantCard final : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal kRadius = 12;

    explicit MerchantCard(int padding, QWidget *parent = nullptr);

    QVBoxLayout *column() const { return m_column; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    RoundedPanel *m_panel;
    QVBoxLayout *m_column;
};

}  // namespace vorna
