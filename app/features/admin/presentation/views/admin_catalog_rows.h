#pragma once

#include "features/admin/data/model/admin_brand_row.h"
#include "features/admin/data/model/admin_noc_rate_row.h"
#include "features/admin/data/model/admin_tier_rule_row.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace vorna {

class CusAdaptiveSwitch;
class CusButton;
class CusTextForm;

// A brand's card: its name, its size, and the switch that puts it on sale or takes it off;
// the switch shows the stored value and waits while a write of it runs.
class AdminBrandCard final : public QWidget
{
    Q_OBJECT

public:
    AdminBrandCard(const AdminBrandRow &row, bool writing, std::function<void(bool)> onSwitch,
                   QWidget *parent = nullptr);

    CusAdaptiveSwitch *activeSwitch() const { return m_switch; }
    void setWriting(bool writing);

private:
    CusAdaptiveSwitch *m_switch;
};

// A tier's card: name and state, minimum points and earn rate, the reward, and the button
// that publishes it or takes it back to draft, disabled while its write runs.
class AdminTierCard final : public QWidget
{
    Q_OBJECT

public:
    AdminTierCard(const AdminTierRuleRow &row, bool writing, std::function<void()> onToggle,
                  QWidget *parent = nullptr);

    CusButton *toggleButton() const { return m_toggle; }
    void setWriting(bool writing);

private:
    CusButton *m_toggle;
};

// A rate's card: district and ceiling, the date it applies from, and its editable source
// with a Save that waits while the write runs.
class AdminNocRateCard final : public QWidget
{
    Q_OBJECT

public:
    // source: the text the field starts with (an unsaved one survives a reload); onEdit hears
    // every typed change, onSave the trimmed text.
    AdminNocRateCard(const AdminNocRateRow &row, const QString &source, bool writing,
                     std::function<void(const QString &)> onEdit,
                     std::function<void(const QString &)> onSave, QWidget *parent = nullptr);

    const QString &id() const { return m_id; }
    CusTextForm *sourceField() const { return m_source; }
    CusButton *saveButton() const { return m_save; }
    void setWriting(bool writing);

private:
    QString m_id;
    CusTextForm *m_source;
    CusButton *m_save;
};

// "14.2 kg", "5 kg".
QString adminBrandSizeText(double sizeKg);
// The earn rate with its decimal point always shown: "1.0x", "1.5x".
QString adminEarnRateText(double earnRate);

}  // namespace vorna
