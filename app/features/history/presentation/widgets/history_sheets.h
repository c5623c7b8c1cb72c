#pragma once

#include "core/widget/kit/kit_widget.h"
#include "core/widget/sheets/vorna_sheet_body.h"

#include <QString>
#include <QStringList>

namespace vorna {

// The statuses a legacy order may move to from status, in the order offered.
QStringList allowedNextStatuses(const QString &status);

// Offers the statuses an order may move to; closes with the chosen word, or with nothing.
// With none to offer it shows "Status" alone.
class ChangeOrderStatusBottomSheet final : public VornaSheetBody
{
    Q_OBJECT

public:
    explicit ChangeOrderStatusBottomSheet(const QString &status, QWidget *parent = nullptr);
};

// Five stars chosen in half steps, never below one: a click on a star's left half picks it
// less a half, on its right half the whole star; a drag picks continuously; Left and Right
// step by a half. value 0 until a star is chosen.
class StarRatingInput final : public KitWidget
{
    Q_OBJECT

public:
    explicit StarRatingInput(QWidget *parent = nullptr);

    double value() const { return m_value; }
    void setValue(double value);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    double valueAt(qreal x) const;
    qreal starSize() const;

    double m_value = 0;
};

// Asks how the delivery was; OK closes with the rating as "4.0", or "0" when no star was
// chosen.
class RatingBottomSheet final : public VornaSheetBody
{
    Q_OBJECT

public:
    explicit RatingBottomSheet(QWidget *parent = nullptr);

    StarRatingInput *stars() const { return m_stars; }

private:
    StarRatingInput *m_stars;
};

}  // namespace vorna
