#pragma once

#include "features/app_version/api/more_tile_layout.h"

#include "core/bloc/subscription.h"
#include "core/navigation/shell_hooks.h"

#include <QWidget>

#include <vector>

class QVBoxLayout;

namespace vorna {

class SearchField;

// The More tab: a search over the catalogue's labels and group titles, one card per group
// the role sees (the layout from the cached configuration, then from the server's), and the
// version label, whose seven taps open the developer page.
class SettingPage final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kBottomPadding = 86;

    explicit SettingPage(QWidget *parent);

    SearchField *searchField() const { return m_search; }
    // The groups on screen, as built for the current role and layout.
    const std::vector<MoreGroupSpec> &groups() const { return m_groups; }
    // The query the cards show: the search text trimmed and lower-cased.
    const QString &query() const { return m_query; }
    // Shows query as if typed and settled.
    void search(const QString &text);

protected:
    void changeEvent(QEvent *event) override;

private:
    QCoro::Task<void> fetchLayout();
    // The groups again (role, layout or language changed), then the cards.
    void rebuild();
    void showCards();
    QWidget *groupCard(const MoreGroupSpec &group, bool withBusinessDetails);

    QVBoxLayout *m_column = nullptr;
    SearchField *m_search = nullptr;
    QWidget *m_cards = nullptr;
    QString m_query;
    MoreTileLayout m_layout;
    std::vector<MoreGroupSpec> m_groups;
    Subscription m_identity;
};

}  // namespace vorna
