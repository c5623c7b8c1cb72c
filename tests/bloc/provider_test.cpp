/*
 * Checks that a lookup by type climbs from a widget through its parents to the nearest scope
 * offering that type.
 */
#include "core/bloc/provider.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct Language
{
    const char *code;
};

TEST(ProviderScopeTest, FindsTheNearestProvidedValueOfEachType)
{
    QWidget root;
    QWidget page(&root);
    QWidget field(&page);
    Language english{"en"};
    Language nepali{"ne"};
    int counter = 7;
    vorna::ProviderScope &rootScope = vorna::ProviderScope::of(&root);
    rootScope.provide(&english);
    rootScope.provide(&counter);
    // Asking again returns the existing scope, not a new one.
    EXPECT_EQ(&vorna::ProviderScope::of(&root), &rootScope);

    EXPECT_EQ(vorna::read<Language>(&field).code, std::string("en"));
    vorna::ProviderScope::of(&page).provide(&nepali);  // a test page with its own value
    EXPECT_EQ(vorna::read<Language>(&field).code, std::string("ne"));
    EXPECT_EQ(vorna::read<Language>(&root).code, std::string("en"));
    EXPECT_EQ(&vorna::read<int>(&field), &counter);
    // find() answers null for a type that no scope offers.
    EXPECT_EQ(vorna::ProviderScope::find<double>(&field), nullptr);

    // Removing the page's value uncovers the root's again.
    vorna::ProviderScope::of(&page).remove<Language>();
    EXPECT_EQ(vorna::read<Language>(&field).code, std::string("en"));
}

} // namespace
