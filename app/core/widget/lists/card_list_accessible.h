#pragma once

#include <QAccessibleWidget>

#include <memory>

namespace vorna {

class PagedListView;

// The accessibility node of a painted list: a list whose items are its rows (the paging
// footer is not one), each named by its row's text and offering what its card offers: the
// press that opens it and its actions by name (PagedListView::rowActionNames), pressed
// through the same calls as a click.
class CardListAccessible final : public QAccessibleWidget
{
public:
    explicit CardListAccessible(PagedListView *view);
    ~CardListAccessible() override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

private:
    PagedListView *list() const;
    // Drops the nodes of rows from first on: the rows they stood for moved or went.
    void forgetRows(int first = 0);

    mutable QHash<int, QAccessible::Id> m_rows;
    std::unique_ptr<QObject> m_watch;
};

// Makes assistive technology use CardListAccessible for every painted list; safe to call often.
void installCardListAccessibility();

}  // namespace vorna
