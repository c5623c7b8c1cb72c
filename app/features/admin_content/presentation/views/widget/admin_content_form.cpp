/*
 * Makes the text inputs of the content forms and keeps a type's payload inputs beside their keys.
 * build() adds each field to both the layout and the inputs list; texts() and clear() then walk
 * that list, so they follow the order in which the fields were added.
 */
#include "admin_content_form.h"

#include "features/admin_content/data/model/admin_content_types.h"

#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/follow_language.h"

#include <QVBoxLayout>

namespace vorna {

CusTextForm *adminContentField(TextKey label, KeyboardType keyboard, int lines,
                               std::function<void(const QString &)> onChanged)
{
    // More than one line forces the multiline keyboard whatever keyboard was asked for; a single
    // line leaves maxLines unset.
    auto *field = new CusTextForm({.keyboardType = lines > 1 ? KeyboardType::multiline : keyboard,
                                   .maxLines = lines > 1 ? std::optional<int>(lines) : std::nullopt,
                                   .onChanged = std::move(onChanged),
                                   .textColor = ColorRole::textPrimary});
    followLanguage(field, [field, label] { field->setLabel(label.read(field).value_or(QString())); });
    return field;
}

// Earlier inputs are not removed, so a second call adds to those already there.
void AdminContentPayloadInputs::build(const QString &type, QVBoxLayout *column,
                                      std::function<void(const QString &)> onChanged)
{
    for (const AdminContentPayloadField &spec : adminContentPayloadFields(type)) {
        // Copied so that the label function owns its text and does not refer to spec after the
        // loop.
        const QString label = spec.label;
        auto *field = adminContentField([label](const QWidget *) { return label; },
                                        spec.numeric ? KeyboardType::number : KeyboardType::text, 1,
                                        onChanged);
        column->addWidget(field);
        inputs.emplace_back(spec.key, field);
    }
}

std::vector<std::pair<QString, QString>> AdminContentPayloadInputs::texts() const
{
    std::vector<std::pair<QString, QString>> result;
    for (const auto &[key, field] : inputs)
        result.emplace_back(key, field->text().trimmed());
    return result;
}

void AdminContentPayloadInputs::clear()
{
    for (const auto &[key, field] : inputs)
        field->setText(QString());
}

}  // namespace vorna
