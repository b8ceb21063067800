/*
 * Feeds small documents to parseXmlElements and checks the list it returns: the root's direct
 * children in document order, with entities in attribute values decoded. The result is a variant,
 * so each test asserts that it holds the list before reading it.
 */
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/xml_elements.hpp"

namespace esc {
namespace {

TEST(XmlElements, RootChildrenWithDecodedAttributesOnly) {
    auto parsed = parseXmlElements(R"(<list>
        <a url="x&amp;y.svg" note='&quot;q&quot;'><inner url="not read"/></a>
        <?pi skipped?>
        <b/>
      </list>)");
    ASSERT_TRUE(std::holds_alternative<std::vector<XmlElement>>(parsed));
    const auto& elements = std::get<std::vector<XmlElement>>(parsed);
    // Two, not four: the nested inner element and the processing instruction are left out.
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0].name, "a");
    EXPECT_EQ(elements[0].attribute("url"), "x&y.svg");
    EXPECT_EQ(elements[0].attribute("note"), "\"q\"");
    EXPECT_EQ(elements[0].attribute("missing"), "");
    EXPECT_EQ(elements[1].name, "b");
    EXPECT_TRUE(elements[1].attributes.empty());
}

TEST(XmlElements, AnEmptyRootGivesNoElements) {
    auto parsed = parseXmlElements("<?xml version=\"1.0\"?><list/>");
    ASSERT_TRUE(std::holds_alternative<std::vector<XmlElement>>(parsed));
    EXPECT_TRUE(std::get<std::vector<XmlElement>>(parsed).empty());
}

}  // namespace
}  // namespace esc
