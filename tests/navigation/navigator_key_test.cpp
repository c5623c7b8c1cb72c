/*
 * Checks that appNavigator() gives one shared key, which yields the attached widget while that
 * widget lives and null before and after.
 */
#include "core/navigation/navigator_key.h"

#include <QStackedWidget>

#include <gtest/gtest.h>

namespace {

TEST(AppNavigatorTest, GivesTheNavigatorOnlyWhileItIsMounted)
{
    vorna::NavigatorKey &key = vorna::appNavigator();
    EXPECT_EQ(&key, &vorna::appNavigator());
    EXPECT_EQ(key.currentContext(), nullptr);  // before the first frame
    EXPECT_EQ(key.currentState<QStackedWidget>(), nullptr);
    {
        // The inner block destroys the widget without a detach call; the key has to notice that
        // itself.
        QStackedWidget navigator;
        key.attach(&navigator);
        EXPECT_EQ(key.currentContext(), &navigator);
        EXPECT_EQ(key.currentState<QStackedWidget>(), &navigator);
    }
    EXPECT_EQ(key.currentContext(), nullptr);
}

}  // namespace
