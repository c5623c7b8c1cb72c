#pragma once

#include "l10n/text_key.h"
#include "core/widget/kit/vorna_icon.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace vorna {

class ConnectivityWrapper;
class KeyedEmptyData;
class ReadStateView;

// The frame of a console page over one list or record: its header, a body that shows the
// loading look, the error with Retry, the empty view or the page's rows, pull to refresh,
// and the offline banner with a load again when the connection returns.
class AdminReadPage : public QWidget
{
    Q_OBJECT

public:
    ReadStateView *stateView() const { return m_state; }
    ConnectivityWrapper *connectivity() const { return m_connectivity; }
    // The rows shown, in order; an empty list shows the empty view instead.
    QVBoxLayout *rows() const { return m_rows; }
    KeyedEmptyData *emptyView() const { return m_empty; }

protected:
    struct Args
    {
        TextKey title{};
        VornaIcon emptyIcon{};
        TextKey emptyTitle{};
        TextKey emptyBody{};
        std::function<void()> load{};
        std::function<QCoro::Task<void>()> refresh{};
    };

    AdminReadPage(Args args, QWidget *parent);

    // The body for a state: loading, failed with the code, or the rows the page put in
    // rows() (none: the empty view).
    void showLoading();
    void showError(const QString &code);
    void showRows(bool empty);
    // Takes every row away, before the page adds those of the state.
    void clearRows();
    // A bar between the header and the body (tabs); the page takes it.
    void setBar(QWidget *bar);

private:
    QCoro::Task<void> pull();

    Args m_args;
    QWidget *m_list;
    QVBoxLayout *m_body;
    QVBoxLayout *m_rows;
    KeyedEmptyData *m_empty;
    ReadStateView *m_state;
    ConnectivityWrapper *m_connectivity;
};

}  // namespace vorna
