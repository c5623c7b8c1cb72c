#pragma once

#include <QWidget>

namespace vorna {

// How the price sync works, for administrators: seven cards on what is read, by whom, how
// often, under which name, what is kept, what happens when it stops and why it is careful.
class NocSyncInfoPage final : public QWidget
{
    Q_OBJECT

public:
    NocSyncInfoPage(bool admin, QWidget *parent = nullptr);

    // The price list's address and the Corporation's site, from the settings.
    static QString priceListAddress();
    static QString siteHost();
    static QString contactEmail();
};

}  // namespace vorna
