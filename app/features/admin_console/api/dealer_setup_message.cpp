/*
 * Words the refusal of a merchant with unfinished setup for the user, or gives nothing when the
 * error is of another kind or names no open step.
 */
#include "dealer_setup_message.h"

#include "core/frame/setup_step_row.h"
#include "core/network/api_exception.h"
#include "core/network/json_text.h"
#include "l10n/l10n.h"

#include <nlohmann/json.hpp>

#include <QStringList>

namespace vorna {

std::optional<QString> setupIncompleteMessage(const QWidget *context, const ApiException &error)
{
    // The order matters: details() is tested before it is dereferenced.
    if (error.code() != u"dealerSetupIncomplete" || !error.details() || !error.details()->is_object())
        return std::nullopt;
    const auto missing = error.details()->find("missing");
    if (missing == error.details()->end() || !missing->is_array() || missing->empty())
        return std::nullopt;
    QStringList steps;
    // Labels keep the order of the answer's list.
    for (const nlohmann::ordered_json &step : *missing)
        steps << readinessStepLabel(context, jsonText(step));
    return l10n::adminSetupMissingMsg(context, steps.join(QStringLiteral(", ")));
}

}  // namespace vorna
