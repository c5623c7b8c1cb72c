#pragma once

#include "core/widget/kit/kit_widget.h"
#include "core/widget/kit/vorna_icon.h"

#include <QVariantAnimation>

#include <functional>

class QLineEdit;

namespace vorna {

// The one-line field of the sign-in form, 56 high: an icon, an optional fixed prefix
// ("+977 ") before the input, a hint and plain text. Its border is at full strength while
// the page says so (filled or busy), else at 40 %. A prefix that comes or goes while the
// field is shown grows or shrinks over 200 ms (ease-out), unless motion is reduced.
class SignInField final : public KitWidget
{
    Q_OBJECT

public:
    struct Args
    {
        VornaIcon icon{};
        QString prefix{};
        QString hint{};
        QString accessibleName{};
        Qt::InputMethodHints inputHints = Qt::ImhNone;
    };

    // onChanged: after every change of the text or of its selection.
    explicit SignInField(std::function<void()> onChanged, QWidget *parent = nullptr);

    void setArgs(Args args);
    QString text() const;
    void setText(const QString &text);
    void setStrong(bool strong);
    bool isStrong() const { return m_strong; }
    QLineEdit *editor() const { return m_editor; }
    const Args &args() const { return m_args; }
    // 0 without a prefix, 1 with the whole prefix shown.
    qreal prefixProgress() const { return m_prefixProgress; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void appearanceChanged() override;

private:
    int prefixWidth() const;
    void placeEditor();
    void restyle();

    Args m_args;
    QLineEdit *m_editor;
    bool m_strong = false;
    // The prefix drawn, kept while it shrinks away.
    QString m_shownPrefix;
    qreal m_prefixProgress = 0;
    QVariantAnimation m_prefixAnimation;
};

}  // namespace vorna
