#pragma once

#include "row_list_model.h"

#include "core/bloc/paged_list_cubit.h"
#include "core/network/message_code.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/read_state_view.h"

#include <QAbstractItemDelegate>

namespace vorna {

namespace detail {

// A coroutine of its own, so that nothing of the calling lambda is needed once it waits.
template <typename Holder> QCoro::Task<void> refreshWhileAlive(Holder &holder, Owner owner)
{
    if (owner.alive())
        co_await holder.refresh();
}

// A paged list holder's read states around view (a PagedListView or a PagedTable) showing
// rows: placeholder bones until the first page is read, an error card whose Retry loads
// again when nothing could be read, pull to refresh, the paging footer, an error snack for a
// failure while items are shown, the view's empty state where it has one, and the next page
// asked for near the end. The widget has no parent yet.
template <typename Holder, typename View, typename Rows>
ReadStateView *showPagedReadStates(Holder &holder, View *view, Rows *rows)
{
    using State = typename Holder::State;
    const Owner owner = holder.owner();
    auto *widget = new ReadStateView({
        .onRetry =
            [&holder, owner] {
                if (owner.alive())
                    holder.load();
            },
        .child = view,
        .onRefresh = [&holder, owner] { return refreshWhileAlive(holder, owner); },
    });
    const auto show = [widget, view, rows](const State &state) {
        const bool empty = state.items.empty();
        rows->showRows(state.items);
        if (state.status == PagedListStatus::loadingMore)
            view->setFooterStatus(PagingFooterStatus::loading);
        else if (!empty && !state.hasMore && state.status == PagedListStatus::loaded)
            view->setFooterStatus(PagingFooterStatus::end);
        else
            view->setFooterStatus(PagingFooterStatus::idle);
        const bool failed = state.status == PagedListStatus::failed;
        if constexpr (requires(View * shown) { shown->setEmpty(true); })
            view->setEmpty(empty && state.status == PagedListStatus::loaded);
        widget->setLoading(empty && (state.status == PagedListStatus::initial ||
                                     state.status == PagedListStatus::loading));
        widget->setError(failed && empty ? std::optional(messageCode(state.errorCode, widget))
                                         : std::nullopt);
        if (failed && !empty)
            showSnack(widget, messageCode(state.errorCode, widget), SnackType::error);
    };
    view->setOnLoadMore([&holder, owner] {
        if (owner.alive())
            holder.loadMore();
    });
    show(holder.state());
    holder.listen(widget, show);
    return widget;
}

}  // namespace detail

// What buildPagedList made: the widget to place, the list inside it and its rows.
template <typename Item> struct PagedListParts
{
    ReadStateView *widget = nullptr;
    PagedListView *list = nullptr;
    RowListModel<Item> *rows = nullptr;
};

// A paged list holder on screen: its items as rows of a PagedListView painted by
// delegate (which reads them with RowListModel<Item>::rowAt()), inside a ReadStateView that
// shows placeholder bones until the first page is read, an error card whose Retry loads
// again when nothing could be read, and pull to refresh. A failure while items are shown
// is an error snack. Within 200 px of the end the list asks the holder for the next page.
// The screen calls load() itself. The widget has no parent yet; the delegate becomes the
// list's when it has none.
template <typename Item, typename Repository>
PagedListParts<Item> buildPagedList(PagedListCubit<Item, Repository> &holder,
                                    QAbstractItemDelegate *delegate,
                                    typename RowListModel<Item>::RowText rowText = {})
{
    PagedListParts<Item> parts;
    parts.list = new PagedListView;
    parts.rows = new RowListModel<Item>(std::move(rowText), parts.list);
    if (!delegate->parent())
        delegate->setParent(parts.list);
    parts.list->setRowDelegate(delegate);
    parts.list->setRowsModel(parts.rows);
    parts.widget = detail::showPagedReadStates(holder, parts.list, parts.rows);
    return parts;
}

}  // namespace vorna
