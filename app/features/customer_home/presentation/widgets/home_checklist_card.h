#pragma once

#include "features/customer_home/presentation/cubit/home_checklist_state.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <vector>

namespace vorna {

struct RouteRequest;

class ChecklistRow;
class KitText;
class VornaIconButton;

// The home's getting-started card: four steps, six when a dealer covers the address, with
// a counter, a progress bar and a close button that hides the card for good.
class HomeChecklistCard final : public QWidget
{
    Q_OBJECT

public:
    enum class Step {
        addName,
        saveAddress,
        completeProfile,
        setReminder,
        viewMerchant,
        firstOrder
    };
    struct Row
    {
        Step step;
        bool done = false;
    };
    struct Args
    {
        HomeChecklistLoaded state{};
        // The home's current address has usable coordinates.
        bool hasUsableCoordinates = false;
        // A dealer covers the address.
        bool dealerCovers = false;
        std::function<void()> onDismiss{};
        std::function<void()> onViewMerchant{};
        std::function<void()> onReminderSeen{};
        std::function<void()> onReload{};
    };

    // The rows in order: four, then the merchant and first-order rows with a dealer.
    static std::vector<Row> rows(const HomeChecklistLoaded &state, bool hasUsableCoordinates,
                                 bool dealerCovers);
    // Whether the home shows the card for this holder state: loaded, not dismissed and with a
    // step left.
    static bool shows(const HomeChecklistState &state, bool hasUsableCoordinates,
                      bool dealerCovers);

    explicit HomeChecklistCard(Args args, QWidget *parent = nullptr);

    void setArgs(Args args);
    // "2/6".
    QString counter() const;
    qreal progress() const;
    const std::vector<ChecklistRow *> &rowWidgets() const { return m_rowWidgets; }
    VornaIconButton *closeButton() const { return m_close; }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild();
    std::function<void()> actionFor(Step step);
    QString labelOf(Step step) const;
    QCoro::Task<void> pushThenReload(RouteRequest request);
    QCoro::Task<void> openReminder();

    Args m_args;
    KitText *m_title;
    QWidget *m_counter;
    VornaIconButton *m_close;
    QWidget *m_progress;
    QWidget *m_rowsBox;
    std::vector<ChecklistRow *> m_rowWidgets;
};

}  // namespace vorna
