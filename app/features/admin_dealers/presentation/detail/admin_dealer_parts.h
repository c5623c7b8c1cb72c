#pragma once

#include "features/admin_dealers/api/admin_dealer_model.h"

#include "core/theme/color_role.h"
#include "l10n/text_key.h"

#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class QVBoxLayout;

namespace vorna {

class KitText;
class SetupStepRow;
class VornaTextButton;

// A rounded, bordered panel in a fill of the theme (the card surface, or the alert tint).
class DealerPanel final : public QWidget
{
    Q_OBJECT

public:
    explicit DealerPanel(ColorRole fill = ColorRole::surface, QWidget *parent = nullptr);

    QVBoxLayout *column() const { return m_column; }
    ColorRole fill() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ColorRole m_fill;
    QVBoxLayout *m_column;
};

// A merchant's status as it came, on the primary tint when active, else on the alert tint.
class DealerStatusChip final : public QWidget
{
    Q_OBJECT

public:
    DealerStatusChip(QString status, bool active, QWidget *parent = nullptr);

    KitText *label() const { return m_label; }
    QColor fillColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_active;
    KitText *m_label;
};

// The setup card: its title and progress, one row per step (those a merchant usually does
// with a hint), tappable while open when onStep is given, and the waiting customers.
class DealerSetupCard final : public QWidget
{
    Q_OBJECT

public:
    DealerSetupCard(const DealerReadiness &readiness, qint64 waitingCustomers,
                    std::function<void(const QString &stepKey)> onStep, QWidget *parent = nullptr);

    const std::vector<SetupStepRow *> &rows() const { return m_rows; }
    KitText *progress() const { return m_progress; }
    // Null while nobody waits.
    KitText *waiting() const { return m_waiting; }

private:
    std::vector<SetupStepRow *> m_rows;
    KitText *m_progress;
    KitText *m_waiting = nullptr;
};

// "Usually the merchant's. Tap to do it for them." in the interface's language.
QString merchantStepHint(const QWidget *context);

// The owner: none in the alert tint with its warning, else the phone and name; its button
// sets or changes the owner (none when onEdit is empty).
QWidget *dealerOwnerCard(const std::optional<AdminDealerOwner> &owner, std::function<void()> onEdit,
                         VornaTextButton **button = nullptr);
// The shop address: its text, or "Street and area, as customers see it: Not set" muted.
QWidget *dealerAddressCard(const AdminDealerAddress &address, std::function<void()> onEdit,
                           VornaTextButton **button = nullptr);
// A label at the left in the secondary colour and its value in bold at the right.
QWidget *dealerInfoRow(TextKey label, TextKey value);
// A label with an "Edit" button (none when onEdit is empty) over its value in bold.
QWidget *dealerEditableRow(TextKey label, TextKey value, std::function<void()> onEdit,
                           VornaTextButton **button = nullptr);
// A section's heading.
KitText *dealerHeading(TextKey text);

// "NPR " and the amount in its plain form (no grouping; a whole amount without a point).
QString dealerPrice(double amount);

}  // namespace vorna
