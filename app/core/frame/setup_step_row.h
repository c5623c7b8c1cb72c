#pragma once

#include <QAbstractButton>
#include <QString>

#include <functional>

namespace vorna {

// The display text of a dealer setup step by its key; an unknown key is returned as it is.
QString readinessStepLabel(const QWidget *context, const QString &key);

// One step of the dealer's setup checklist: a check or an empty circle, the step's label
// and, while not done, its hint; tappable with a chevron only while not done and given an
// action. One accessibility node: a checkable button, checked when done.
class SetupStepRow final : public QAbstractButton
{
    Q_OBJECT

public:
    struct Args
    {
        // The readiness step's key and done flag.
        QString stepKey{};
        bool done = false;
        QString hint{};
        std::function<void()> onTap{};
    };

    explicit SetupStepRow(Args args, QWidget *parent = nullptr);

    const Args &args() const { return m_args; }
    bool isTappable() const { return !m_args.done && bool(m_args.onTap); }
    QString label() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    struct Lines
    {
        QRectF label;
        QRectF hint;
        qreal height = 0;
    };
    Lines measure(int width) const;
    bool showsHint() const { return !m_args.done && !m_args.hint.isEmpty(); }
    void refresh();

    Args m_args;
    QString m_label;
    bool m_hovered = false;
};

}  // namespace vorna
