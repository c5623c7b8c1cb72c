#pragma once

#include "core/widget/kit/vorna_icon.h"
#include "vorna_sheet_body.h"

#include <functional>
#include <optional>

namespace vorna {

class CusButton;
class KitText;

// The confirmation body of a sheet: an icon in a circle, the question, an optional
// explanation, and the yes and no buttons in a footer that stays in view. Open it with
// showVornaSheet and a transparent background: it draws its own rounded surface and drag
// handle.
class DailogueYesNoBottomSheet final : public VornaSheetBody
{
    Q_OBJECT

public:
    struct Args
    {
        std::function<void()> onYes{};  // closes the sheet itself, usually with a result
        std::function<void()> onNo{};   // default: close the sheet without a result
        QString yesText{};              // default: the text of "yes"
        QString noText{};               // default: the text of "no"
        QString title{};
        QString message{};  // empty: none
        bool danger = false;
        std::optional<VornaIcon> icon{};  // default: a warning with danger, else a question
    };

    explicit DailogueYesNoBottomSheet(Args args, QWidget *parent = nullptr);

    const Args &args() const { return m_args; }
    VornaIcon icon() const;
    QColor circleColor() const;
    QColor iconColor() const;
    CusButton *yesButton() const { return m_yes; }
    CusButton *noButton() const { return m_no; }
    KitText *titleText() const { return m_title; }
    KitText *messageText() const { return m_message; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyLook();
    void answerNo();

    Args m_args;
    QWidget *m_badge = nullptr;
    KitText *m_title = nullptr;
    KitText *m_message = nullptr;
    CusButton *m_yes = nullptr;
    CusButton *m_no = nullptr;
};

}  // namespace vorna
