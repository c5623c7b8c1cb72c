#pragma once

#include "features/loyalty/data/models/loyalty_response_model.h"

#include <QWidget>

namespace vorna {

// A dealer's leaderboard: one row per customer in the server's order (the rank in a small
// filled circle, the masked phone, the cylinders at the end), or the line that says the
// dealer has had no orders yet.
class LeaderboardCard final : public QWidget
{
    Q_OBJECT

public:
    explicit LeaderboardCard(const LoyaltyResponseModel &board, QWidget *parent = nullptr);

    int rowCount() const { return m_rows; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_rows = 0;
};

}  // namespace vorna
