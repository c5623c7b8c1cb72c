#pragma once

#include "core/widget/kit/kit_widget.h"

#include <functional>

class QLineEdit;

namespace vorna {

// The quick-add box on top of the list: an empty circle and a one-line field of at most 200
// characters; Enter hands the trimmed text on and clears the field, spaces alone stay.
class TodoAddField final : public KitWidget
{
    Q_OBJECT

public:
    explicit TodoAddField(std::function<void(const QString &)> onSubmit, QWidget *parent = nullptr);

    QLineEdit *line() const { return m_line; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void appearanceChanged() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void readTextKeys() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void submit();

    std::function<void(const QString &)> m_onSubmit;
    QLineEdit *m_line;
};

}  // namespace vorna
