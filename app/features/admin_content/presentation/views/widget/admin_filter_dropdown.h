#pragma once

#include "core/widget/kit/kit_widget.h"

#include "l10n/text_key.h"

#include <QString>

#include <functional>
#include <vector>

class QComboBox;

namespace vorna {

// A filter's drop-down: "all" first (no value) unless all is empty, then one item per option, labelled by key
// and relabelled on every language change, in the theme's colours. Choosing an item reports
// its value ("" for all).
class AdminFilterDropdown final : public KitWidget
{
    Q_OBJECT

public:
    struct Option
    {
        QString value;
        TextKey label;
    };

    AdminFilterDropdown(TextKey name, TextKey all, std::vector<Option> options,
                        std::function<void(const QString &)> onChanged, QWidget *parent = nullptr);

    QComboBox *box() const { return m_box; }
    QString value() const;
    // Chooses the item of value as a user would.
    void choose(int index);

protected:
    void appearanceChanged() override;
    void showEvent(QShowEvent *event) override;

private:
    void relabel();

    TextKey m_name;
    TextKey m_all;
    std::vector<Option> m_options;
    std::function<void(const QString &)> m_onChanged;
    QComboBox *m_box;
};

}  // namespace vorna
