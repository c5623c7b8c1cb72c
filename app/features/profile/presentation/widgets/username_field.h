#pragma once

#include "core/widget/kit/kit_widget.h"

#include <functional>

class QLineEdit;

namespace vorna {

class IgnitingFlame;

// The username's input box, 46 high: a fixed "@", the plain text and, while a check runs,
// a small flame; its border turns to the error colour while there is an error.
class UsernameField final : public KitWidget
{
    Q_OBJECT

public:
    explicit UsernameField(std::function<void(const QString &)> onChanged,
                           QWidget *parent = nullptr);

    QLineEdit *edit() const { return m_edit; }
    IgnitingFlame *flame() const { return m_flame; }
    void setText(const QString &text);
    QString text() const;
    void setChecking(bool checking);
    void setError(bool error);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void appearanceChanged() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void restyle();
    int prefixWidth() const;

    QLineEdit *m_edit;
    IgnitingFlame *m_flame;
    bool m_error = false;
};

}  // namespace vorna
