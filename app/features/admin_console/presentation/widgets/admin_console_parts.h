#pragma once

#include "core/theme/color_role.h"
#include "core/theme/text_style_name.h"
#include "core/widget/kit/vorna_icon.h"
#include "l10n/text_key.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>

class QBoxLayout;

namespace vorna {

class KitText;
class VornaCard;

// The tones of a compact chip: text on its wash, both from the theme in force.
enum class ChipTone { accent, danger, neutral, success, muted };

// A compact rounded chip with one short text, readable in every look.
class AdminChip final : public QWidget
{
    Q_OBJECT

public:
    AdminChip(TextKey text, ChipTone tone, QWidget *parent = nullptr);

    KitText *label() const { return m_label; }
    ChipTone tone() const { return m_tone; }
    // The chip's wash and text under the theme in force.
    QColor fill() const;
    QColor textColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ChipTone m_tone;
    KitText *m_label;
};

// A card of the console: a rounded card whose whole face is one tap area when onTap is given
// (on the accessibility tree as a button named by name), else a plain card.
class AdminCard final : public QWidget
{
    Q_OBJECT

public:
    explicit AdminCard(std::function<void()> onTap = {}, QWidget *parent = nullptr);

    QBoxLayout *column() const;
    bool isTappable() const { return static_cast<bool>(m_onTap); }
    // The name of the tap area on the accessibility tree.
    void setTapName(const QString &name);
    void tap() const;

private:
    std::function<void()> m_onTap;
    VornaCard *m_card;
    QWidget *m_tap = nullptr;
};

// A text of the console, by key or plain, in a named look.
KitText *adminText(TextKey key, TextStyleName type, ColorRole color, int maxLines = 0);
KitText *adminPlainText(const QString &text, TextStyleName type, ColorRole color, int maxLines = 0);

// The action that pushes path onto context's navigator, or none while the route table holds
// no page for it: what a console page offers only once its feature is built.
std::function<void()> openIfRouted(QWidget *context, const QString &path);

}  // namespace vorna

namespace vorna {

// The yes/no sheet over context's window: true only for the yes button.
struct AdminConfirm final
{
    QString title{};
    QString message{};
    QString yesText{};
    bool danger = false;
};
QCoro::Task<bool> askAdminConfirm(QWidget *context, AdminConfirm confirm);

}  // namespace vorna
