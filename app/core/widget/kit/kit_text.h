#pragma once

#include "kit_widget.h"

#include <functional>

namespace vorna {

// Wrapped plain text (a line feed starts a new line) in a named style at the theme in force: the
// colour follows every repaint, lines sit at the style's line height and grow with the text scale.
class KitText final : public KitWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QString text{};
        std::function<TextStyle(const VornaTheme &)> style{};  // default: smRegular textPrimary
        Qt::Alignment alignment = Qt::AlignLeft;
        qreal letterSpacing = 0;  // extra logical pixels between letters
        // At most this many lines, the last ending in an ellipsis; 0: as many as it needs.
        int maxLines = 0;
    };

    explicit KitText(Args args, QWidget *parent = nullptr);

    const QString &text() const { return m_args.text; }
    // New text, style or spacing: a screen relabels on a language change.
    void setArgs(Args args);
    void setText(const QString &text);
    TextStyle style() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QFont font() const;
    qreal lineHeight() const;
    int lineCount(int width) const;
    QString laidOutText() const;

    Args m_args;
};

}  // namespace vorna
