/*
 * Picks the icon, title and body of each tutorial slide for a role. The texts are looked up
 * through the context widget during the call and stored as plain strings, so a change of language
 * needs another call.
 */
#include "tutorial_slide.h"

#include "l10n/l10n.h"

namespace vorna {

std::vector<TutorialSlide> tutorialSlidesFor(const QWidget *context, std::optional<UserType> role)
{
    const auto icon = [](const char *name) { return VornaIcon{QString::fromLatin1(name)}; };
    // No role counts as a customer.
    switch (role.value_or(UserType::customer)) {
    case UserType::business:
    case UserType::admin:
        // The third title is the text of the day-end close button, so rewording that button
        // changes this slide as well.
        return {
            {icon("receipt_long"), l10n::tutorialMerchT1(context), l10n::tutorialMerchB1(context)},
            {icon("inventory_2"), l10n::tutorialMerchT2(context), l10n::tutorialMerchB2(context)},
            {icon("nightlight"), l10n::dayEndCloseBtn(context), l10n::tutorialMerchB3(context)},
        };
    case UserType::member:
        return {
            {icon("two_wheeler"), l10n::tutorialAgentT1(context), l10n::tutorialAgentB1(context)},
            {icon("qr_code_scanner"), l10n::tutorialAgentT2(context),
             l10n::tutorialAgentB2(context)},
            {icon("payments"), l10n::tutorialAgentT3(context), l10n::tutorialAgentB3(context)},
        };
    // Leaves the switch for the return below, which also covers a value outside the listed roles.
    case UserType::customer:
        break;
    }
    return {
        {icon("local_shipping"), l10n::tutorialCustT1(context), l10n::tutorialCustB1(context)},
        {icon("payments"), l10n::tutorialCustT2(context), l10n::tutorialCustB2(context)},
        {icon("qr_code"), l10n::tutorialCustT3(context), l10n::tutorialCustB3(context)},
    };
}

}  // namespace vorna
