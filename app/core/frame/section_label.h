#pragma once

#include "core/widget/kit/height_follows_width.h"
#include "core/widget/kit/kit_widget.h"
#include "l10n/text_key.h"

#include <QFont>

#include <optional>

namespace vorna {

// The label above a group of settings: the text in capitals, small and semi-bold in the
// secondary text colour, announced to screen readers as a heading.
class SectionLabel final : public KitWidget
{
    Q_OBJECT

public:
    explicit SectionLabel(QString text = {}, QWidget *parent = nullptr);
    // The text by its key, read where the label stands and on every language change.
    explicit SectionLabel(TextKey key, QWidget *parent = nullptr);

    const QString &text() const { return m_text; }
    // A text not read by key; it replaces the key.
    void setText(const QString &text);

    QAccessible::Role accessibleRole() const override { return QAccessible::Heading; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void readTextKeys() override;

private:
    void showText(const QString &text);
    TextStyle style() const;
    QString shown() const;

    // What the text is set out in: the heights are kept per width for it.
    struct Shown
    {
        QString text;
        QFont font;

        bool operator==(const Shown &) const = default;
    };

    QString m_text;
    TextKey m_key;
    mutable MeasuredByWidth<Shown> m_measured;
};

}  // namespace vorna
