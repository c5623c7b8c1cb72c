#pragma once

#include "features/noc_price/api/noc_locate_result.h"
#include "features/noc_price/api/noc_location_model.h"

#include "core/widget/kit/kit_widget.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace vorna {

class KitText;
class NocLocationRow;
class SearchField;

// The depot picker: a search over the given locations by name, and the lookup of the
// nearest one, one at a time, whose failure is explained and read aloud. Calls no server.
class NocLocationPickerSheet final : public KitWidget
{
    Q_OBJECT

public:
    struct Args
    {
        std::vector<NocLocationModel> locations;
        std::optional<qint64> selectedId{};
        std::function<void(const NocLocationModel &)> onSelect{};
        // A plain function returning a task (not a coroutine lambda).
        std::function<QCoro::Task<NocLocateResult>()> onUseCurrentLocation{};
    };
    explicit NocLocationPickerSheet(Args args, QWidget *parent = nullptr);

    SearchField *searchField() const { return m_search; }
    QWidget *currentLocationRow() const { return m_current; }
    bool locating() const { return m_running; }
    const std::optional<NocLocateFailure> &failure() const { return m_failure; }
    // The note's text; empty without a failure.
    QString failureText() const;
    const std::vector<NocLocationModel> &filtered() const { return m_filtered; }
    QList<NocLocationRow *> rows() const;
    bool showsNoMatch() const;

    void filter(const QString &text);
    void pick(const NocLocationModel &location);
    QCoro::Task<void> useCurrentLocation();

    // 80 % of the window's height, whatever the width.
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int) const override { return sizeHint().height(); }

protected:
    void readTextKeys() override;

private:
    void showRows();
    void showLocating();

    Args m_args;
    std::vector<NocLocationModel> m_filtered;
    bool m_running = false;
    std::optional<NocLocateFailure> m_failure;
    SearchField *m_search = nullptr;
    QWidget *m_current = nullptr;
    KitText *m_currentText = nullptr;
    QWidget *m_currentIcon = nullptr;
    QWidget *m_loader = nullptr;
    KitText *m_note = nullptr;
    QVBoxLayout *m_rows = nullptr;
    KitText *m_noMatch = nullptr;
};

// Opens the picker in a sheet over context's window; completes when it closes.
QCoro::Task<void> showNocLocationPickerSheet(QWidget *context, NocLocationPickerSheet::Args args);

}  // namespace vorna
