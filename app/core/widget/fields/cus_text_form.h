#pragma once

#include "core/theme/color_role.h"
#include "core/widget/kit/kit_widget.h"

#include <QFont>

#include <functional>
#include <optional>

class QLineEdit;
class QPlainTextEdit;

namespace vorna {

enum class KeyboardType { text, number, phone, multiline, emailAddress, name, url };

// The kit's text field: a painted, rounded frame with a floating label, a hint, an error
// line and optional prefix and suffix glyphs. The text is plain.
class CusTextForm final : public KitWidget
{
    Q_OBJECT

public:
    using Validator = std::function<std::optional<QString>(const QString &)>;

    struct Args
    {
        bool enabled = true;
        QString label{};
        QString hint{};
        KeyboardType keyboardType = KeyboardType::text;
        std::optional<int> maxLines{};
        // Multi-line fields: as high as the text's lines, from 1 up to maxLines (then it
        // scrolls), in place of always maxLines.
        bool grows = false;
        std::function<void(const QString &)> onChanged{};
        Validator validator{};
        QString prefixIcon{};
        QString suffix{};
        std::function<void()> onSuffixTap{};
        std::optional<ColorRole> color{};
        std::optional<ColorRole> textColor{};
        // What the field stands on, against which its colours are made readable; default: the
        // card and page surfaces.
        std::optional<ColorRole> ground{};
        // Single-line fields: at most this many characters, digits only, and the text's
        // alignment.
        std::optional<int> maxLength{};
        bool digitsOnly = false;
        // Single-line fields: what is typed shows as bullets (a secret).
        bool obscured = false;
        Qt::Alignment alignment = Qt::AlignLeft;
        // What screen readers call a field that shows neither label nor hint, such as a code
        // field under a line that asks for it.
        QString accessibleName{};
    };

    explicit CusTextForm(Args args, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    // A new hint, label or prefix, as a screen relabels on a language change.
    void setHint(const QString &hint);
    void setLabel(const QString &label);
    void setPrefixIcon(const QString &prefix);
    const QString &label() const { return m_args.label; }
    // Runs the validator, as the enclosing form asks; true when there is no error.
    bool validate();
    const QString &errorText() const { return m_error; }
    bool isSingleLine() const;
    // Outlined in the error colour without an error line of its own, for a form that shows
    // its message elsewhere.
    void setMarkedInvalid(bool invalid);
    bool markedInvalid() const { return m_markedInvalid; }

    // The typed text and hint colour (default white), resolved against the theme in force.
    void setTextColor(std::optional<ColorRole> color);

    QColor accentColor() const;
    QColor textColor() const;
    QColor fillColor() const;

    // What the field paints with in one state: the Part's fill, and an outline, label,
    // typed text, hint and error text readable on it (the hint lighter than the text, the
    // label in the error colour while an error shows).
    struct Colors
    {
        QColor fill;
        QColor outline;
        QColor label;
        QColor text;
        QColor hint;
        QColor error;
    };
    // ground: what the field stands on; none for the surfaces.
    static Colors colors(const VornaTheme &theme, const QColor &accent, const QColor &text,
                         bool enabled, bool error, std::optional<QColor> ground = std::nullopt);
    Colors colors() const;

    // A label wider than the field breaks between words onto more lines: the field grows.
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void appearanceChanged() override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutEditor();
    QWidget *editor() const;
    int labelHeight() const { return labelHeight(width()); }
    int labelHeight(int width) const;
    QRect labelRect() const;
    int heightOfFrame(int label) const;
    int errorHeight() const;
    QRect frameRect() const;
    QRect suffixRect() const;
    int prefixWidth() const;
    bool hasFocusInside() const;
    void restyleEditor();
    void nameEditor();

    // What the editor was last given: a resize gives it the same again.
    struct EditorLook
    {
        QColor text;
        QColor hint;
        QColor highlight;
        QFont font;

        bool operator==(const EditorLook &) const = default;
    };

    Args m_args;
    std::optional<EditorLook> m_editorLook;
    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_multi = nullptr;
    QString m_error;
    bool m_markedInvalid = false;
};

}  // namespace vorna
