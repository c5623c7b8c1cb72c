#pragma once

#include "l10n/text_key.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QVBoxLayout;
class QWidget;

namespace vorna {

class CusTextForm;
enum class KeyboardType;

// A labelled input of the content forms: its label by key or as given (the payload fields'
// labels are English only), plain text, typed in the text colour of the card it stands on.
CusTextForm *adminContentField(TextKey label, KeyboardType keyboard, int lines = 1,
                               std::function<void(const QString &)> onChanged = {});

// The inputs of a type's payload fields, in order, each with its key.
struct AdminContentPayloadInputs final
{
    std::vector<std::pair<QString, CusTextForm *>> inputs;

    // Adds one input per payload field of type to column.
    void build(const QString &type, QVBoxLayout *column,
               std::function<void(const QString &)> onChanged = {});
    // Each key with its input's text, trimmed.
    std::vector<std::pair<QString, QString>> texts() const;
    void clear();
};

}  // namespace vorna
