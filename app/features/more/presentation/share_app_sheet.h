#pragma once

#include "core/utils/clock.h"
#include "core/widget/sheets/vorna_sheet_body.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <vector>

class QWidget;

namespace vorna {

class CusButton;

// The product's store and web addresses (settings APP_STORE_URL, PLAY_STORE_URL,
// WEB_APP_URL, MICROSOFT_STORE_URL; empty when unset).
struct ShareAddresses final
{
    QString appStore;
    QString playStore;
    QString web;
    QString microsoftStore;

    static ShareAddresses fromSettings();
    // The listing of the platform this build runs on: the Microsoft Store on Windows, the
    // web app elsewhere.
    QString ownListing() const;
};

// The share message with the four addresses, in context's language.
QString shareAppMessage(const QWidget *context, const ShareAddresses &addresses);

// "Share Vorna": the four addresses, each opened by a tap and copied by its pill (which
// reads "Copied" for 1.5 s), the TV row to come, and "Share", which copies the message.
class ShareAppBottomSheet final : public VornaSheetBody
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kCopiedFor{1500};

    explicit ShareAppBottomSheet(ShareAddresses addresses, QWidget *parent = nullptr);
    ~ShareAppBottomSheet() override;

    // The copy pill of each address row, in the rows' order.
    const std::vector<CusButton *> &copyPills() const { return m_pills; }
    CusButton *shareButton() const { return m_share; }

private:
    void copy(int row);
    void showCopied();

    ShareAddresses m_addresses;
    std::vector<QString> m_urls;
    std::vector<CusButton *> m_pills;
    CusButton *m_share = nullptr;
    int m_copied = -1;
    Clock::TimerId m_timer = 0;
};

// "Rate Vorna": five stars and "Submit", which closes the sheet with the rating (none
// without a star).
class RateStoreBottomSheet final : public VornaSheetBody
{
    Q_OBJECT

public:
    explicit RateStoreBottomSheet(QWidget *parent = nullptr);

    int rating() const { return m_rating; }
    const std::vector<CusButton *> &stars() const { return m_stars; }
    CusButton *submitButton() const { return m_submit; }

private:
    void setRating(int rating);

    int m_rating = 0;
    std::vector<CusButton *> m_stars;
    CusButton *m_submit = nullptr;
};

// Opens the share sheet over context.
QCoro::Task<void> openShareApp(QWidget *context);
// Opens the rating sheet; 3 to 5 stars open this platform's listing, 1 and 2 the feedback.
QCoro::Task<void> openRateStore(QWidget *context);

}  // namespace vorna
