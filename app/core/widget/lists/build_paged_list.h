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
    using State = PagedListState<Item>;
    const Owner owner = holder.owner();
    PagedListParts<Item> parts;
    parts.list = new PagedListView;
    parts.rows = new RowListModel<Item>(std::move(rowText), parts.list);
    if (!delegate->parent())
        delegate->setParent(parts.list);
    parts.list->setRowDelegate(delegate);
    parts.list->setRowsModel(parts.rows);
    parts.widget = new ReadStateView({
        .onRetry =
            [&holder, owner] {
                if (owner.alive())
                    holder.load();
            },
        .child = parts.list,
        .onRefresh = [&holder, owner] { return detail::refreshWhileAlive(holder, owner); },
    });

    const auto show = [parts](const State &state) {
        const bool empty = state.items.empty();
        parts.rows->showRows(state.items);
        if (state.status == PagedListStatus::loadingMore)
            parts.list->setFooterStatus(PagingFooterStatus::loading);
        else if (!empty && !state.hasMore && state.status == PagedListStatus::loaded)
            parts.list->setFooterStatus(PagingFooterStatus::end);
        else
            parts.list->setFooterStatus(PagingFooterStatus::idle);
        const bool failed = state.status == PagedListStatus::failed;
        parts.widget->setLoading(empty && (state.status == PagedListStatus::initial ||
                                           state.status == PagedListStatus::loading));
        parts.widget->setError(failed && empty
                                   ? std::optional(messageCode(state.errorCode, parts.widget))
                                   : std::nullopt);
        if (failed && !empty)
            showSnack(parts.widget, messageCode(state.errorCode, parts.widget), SnackType::error);
    };
    parts.list->setOnLoadMore([&holder, owner] {
        if (owner.alive())
            holder.loadMore();
    });
    show(holder.state());
    holder.listen(parts.widget, show);
    return parts;
}

}  // namespace vorna
