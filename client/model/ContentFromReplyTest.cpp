#include <gtest/gtest.h>

#include <typeinfo>

#include "client/model/ContentTestSupport.h"
#include "client/model/QVContentContainerTVChannel.h"
#include "client/model/QVContentContainerVODCategory.h"
#include "client/model/QVContentEntryInfoVODAsset.h"
#include "client/model/QVContentTree.h"

using platform::Value;

namespace {

// Every child's identifiers, index and content, in order: what two fillings must agree on.
std::string describe(const QVContentEntryContainer& container)
{
    std::string out = std::to_string(container.childEntriesCount()) + ":";
    for (const auto& child : container.childEntries()) {
        out += typeid(*child).name();
        out += "#" + std::to_string(child->entryIndex()) + "[" + child->contentID().value_or("-") + "|"
            + child->title().value_or("-") + "|" + child->getURI().value_or("-") + "]";
        out += child->isValid() ? "v" : "i";
        out += child->entryDescription()->content() == Value(Value::Dictionary {}) ? "{}" : "{..}";
        out += child->getValueForTagWithPath("category.value").value_or("-");
        out += child->getValueForTagWithPath("parentalLevel.rating").value_or("-") + ";";
    }
    return out;
}

// The replies straight into entries give the model the node tree gives, malformed ones included.
TEST(ContentFromReplyTest, AReplyFillsTheSameModelAsItsNodeTree)
{
    const char* replies[] = {
        "<contents><content><contentType>TV_SCHEDULE</contentType><contentId>p1</contentId><title>News</title>"
        "<category><value>Info</value></category><category><value>Daily</value></category>"
        "<parentalLevel><rating>TV-G</rating></parentalLevel></content>"
        "<!--note--><other/><content><contentType>TV_SCHEDULE</contentType><contentId>p2</contentId></content>"
        "<content><contentType>UNKNOWN</contentType></content></contents>",
        "<contents><content><contentType>ASSET</contentType><contentId>a&amp;1</contentId>"
        "<title>  spaced  <![CDATA[ raw ]]></title></content><content><contentType>ASSET</contentType>"
        "<contentId>truncated",  // unfinished: a partial tree
        "<contents><content><contentType>BUNDLE</contentType><contentId>b1</contentId><contents>"
        "<content><contentType>ASSET</contentType><contentId>inner</contentId></content></contents></content>"
        "</contents>",
        "<!DOCTYPE contents [<!ENTITY e \"expanded\">]><contents><content><contentType>ASSET</contentType>"
        "<title>&e;</title><contentId>x&e;y</contentId></content></contents>",
    };
    for (const char* reply : replies) {
        const bool guide = reply == replies[0];
        {
            std::shared_ptr<QVContentEntryContainer> direct, viaNodes;
            if (guide) {
                direct = QVContentContainerTVChannel::qvContentContainerTVChannel({}, "c", "/b", {});
                viaNodes = QVContentContainerTVChannel::qvContentContainerTVChannel({}, "c", "/b", {});
            } else {
                direct = QVContentContainerVODCategory::qvContentContainerVODCategory({}, {}, "/b", {});
                viaNodes = QVContentContainerVODCategory::qvContentContainerVODCategory({}, {}, "/b", {});
            }
            EXPECT_TRUE(direct->constructEntryFromReply("contents", std::string_view(reply))) << reply;
            EXPECT_TRUE(fillFromXML(*viaNodes, reply, "contents")) << reply;
            EXPECT_EQ(describe(*direct), describe(*viaNodes)) << reply;
            EXPECT_GT(direct->childEntriesCount(), 0) << reply;
        }
    }
    auto entity = QVContentContainerVODCategory::qvContentContainerVODCategory({}, {}, "/b", {});
    ASSERT_TRUE(entity->constructEntryFromReply("contents", std::string_view(replies[3])));
    ASSERT_EQ(entity->childEntriesCount(), 1);
    EXPECT_EQ(entity->childEntryAtIndex(0)->title(), std::nullopt) << "an entity is never expanded";
    EXPECT_EQ(entity->childEntryAtIndex(0)->contentID(), "x");
}

TEST(ContentFromReplyTest, NoRootElementOrNoDocumentFillsNothing)
{
    for (const char* reply : { "", "not xml", "<other><content/></other>", "\xff\xfe<contents/>" }) {
        auto asset = QVContentEntryInfoVODAsset::qvContentEntryInfoVODAsset("p", "c", "/b", "/g");
        EXPECT_FALSE(asset->constructEntryFromReply("content", std::string_view(reply))) << reply;
        EXPECT_FALSE(asset->isValid());
        EXPECT_EQ(asset->contentID(), "c") << "untouched";
    }
}

TEST(ContentTreeTest, RepeatedTagsBecomeListsAndReadAsTheValueTreeDoes)
{
    QVContentTree tree;
    tree.addText(QVContentTree::kRoot, "genre", "Drama");
    tree.addText(QVContentTree::kRoot, "genre", "Crime");
    tree.addText(QVContentTree::kRoot, "genre", "Noir");
    for (const char* name : { "Ann", "Bob" }) {
        const int32_t cast = tree.addDictionary(QVContentTree::kRoot, "cast");
        tree.addText(cast, "value", name);
    }
    const int32_t images = tree.addDictionary(QVContentTree::kRoot, "images");
    tree.addText(images, "poster", "/p.jpg");
    tree.addDictionary(QVContentTree::kRoot, "empty");

    const Value expected(Value::Dictionary {
        { "genre", Value(Value::Array { Value("Drama"), Value("Crime"), Value("Noir") }) },
        { "cast",
            Value(Value::Array { Value(Value::Dictionary { { "value", Value("Ann") } }),
                Value(Value::Dictionary { { "value", Value("Bob") } }) }) },
        { "images", Value(Value::Dictionary { { "poster", Value("/p.jpg") } }) },
        { "empty", Value(Value::Dictionary {}) },
    });
    EXPECT_EQ(tree.toValue(), expected);
    EXPECT_EQ(tree.valueForKey("images"), expected.dictionary()->at("images"));
    EXPECT_TRUE(tree.valueForKey("missing").isNull());

    EXPECT_EQ(tree.valueForTagWithPath("genre"), "Drama, Crime, Noir");
    EXPECT_EQ(tree.valueForTagWithPath("cast.value"), "Ann, Bob");
    EXPECT_EQ(tree.valueForTagWithPath("images.poster"), "/p.jpg");
    EXPECT_EQ(tree.valueForTagWithPath("cast.missing"), std::nullopt) << "null items join to nothing";
    EXPECT_TRUE(tree.tagWithPathExists("cast.missing")) << "a mapped list exists, as on the Value tree";
    EXPECT_EQ(tree.valueForTagWithPath("genre.x"), std::nullopt) << "a key applied to texts fails";
    EXPECT_FALSE(tree.tagWithPathExists("genre.x"));
    EXPECT_FALSE(tree.tagWithPathExists("images.poster.x"));
    EXPECT_TRUE(tree.tagWithPathExists("empty"));
    EXPECT_EQ(tree.valueForTagWithPath("empty"), std::nullopt);
    EXPECT_FALSE(tree.tagWithPathExists("missing.deeper"));
}

TEST(ContentTreeTest, AnyValueGivenWholeComesBackAsItWas)
{
    const Value::Dictionary content {
        { "number", Value(int64_t(42)) },
        { "null", Value() },
        { "data", Value(platform::Data { 1, 2 }) },
        { "nested", Value(Value::Array { Value(Value::Array { Value("a") }), Value(true), Value("t") }) },
        { "dictionary", Value(Value::Dictionary { { "x", Value(1.5) } }) },
    };
    auto tree = QVContentTree::fromDictionary(content);
    EXPECT_EQ(tree.toValue(), Value(content));
    EXPECT_FALSE(tree.tagWithPathExists("number"));
    EXPECT_EQ(tree.valueForTagWithPath("nested"), "t");
    EXPECT_FALSE(tree.tagWithPathExists("nested.k")) << "a key applied to a boolean item fails";
    tree.addText(QVContentTree::kRoot, "nested", "more");  // a list grows
    EXPECT_EQ(tree.valueForTagWithPath("nested"), "t, more");
}

}  // namespace
