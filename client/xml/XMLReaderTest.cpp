/*
 * Checks QVXMLReader from the outside: literal replies go through a query, and the XPathResultNode
 * trees that come back are inspected through their accessors. Tests on the XMLReaderTest fixture
 * run with a namespace URI set; the failure, HTML and table-driven suites do without it. Damaged
 * and hostile replies are mostly held to loose promises (nothing, no match or a bounded tree),
 * because the parser may either repair or refuse them. The last suite sends the same replies
 * through the event path and the document path and compares the printed trees, so a change to the
 * result of one path has to be made in the other too.
 */
#include <gtest/gtest.h>

#include <string>

#include "client/xml/QVXMLReader.h"

namespace {

// The fixture registers this URI and the namespace test writes it into its reply; the cut-out
// works only while both are the same string.
const char* kNamespace = "http://backoffice.example/xml/ws";

class XMLReaderTest : public testing::Test {
protected:
    void SetUp() override { QVXMLReader::setBackOfficeNamespaceURI(kNamespace); }
    // The setting is static and outlives a test, so it is reset here to keep it from leaking into
    // the suites that do not use this fixture.
    void TearDown() override { QVXMLReader::setBackOfficeNamespaceURI(""); }

    // Null stands for a failed query as well as for zero or several matches, so a test that gets a
    // node knows that it was the single match.
    std::shared_ptr<XPathResultNode> only(const std::string& xpath, const std::string& xml)
    {
        auto nodes = QVXMLReader::nodesForXPathQueryOnXML(xpath, xml);
        if (!nodes || nodes->size() != 1) return nullptr;
        return nodes->front();
    }
};

// The placeholder lets a wrong item kind show up as a readable mismatch instead of an exception;
// an index past the end still throws from at().
std::string textAt(const XPathResultNode::Content& content, size_t i)
{
    auto text = std::get_if<std::string>(&content.at(i));
    return text ? *text : "<node>";
}

TEST_F(XMLReaderTest, BackOfficeNamespaceIsCutOutSoPlainPathsMatch)
{
    auto own = std::string("<?xml version=\"1.0\"?><contents xmlns=\"") + kNamespace + "\"><content/></contents>";
    // In XPath 1.0 a name without a prefix means no namespace, so an element under a foreign
    // default namespace cannot match "/contents". The answer is then an empty list, not nothing,
    // since the query itself succeeded.
    auto other = std::string("<contents xmlns=\"http://other.example/ns\"><content/></contents>");
    auto nodes = QVXMLReader::nodesForXPathQueryOnXML("/contents", own);
    ASSERT_TRUE(nodes);
    ASSERT_EQ(nodes->size(), 1u);
    EXPECT_TRUE(nodes->front()->isNamed("contents"));
    auto none = QVXMLReader::nodesForXPathQueryOnXML("/contents", other);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

TEST_F(XMLReaderTest, ContentKeepsNodesAndTextsInDocumentOrder)
{
    // Content holds a, the text x and b at indexes 0, 1 and 2, whereas childNodes() leaves out the
    // text, so b is at index 1 there.
    auto node = only("/r", "<r><a/>x<b/></r>");
    ASSERT_TRUE(node);
    ASSERT_TRUE(node->content());
    ASSERT_EQ(node->content()->size(), 3u);
    EXPECT_EQ(node->childNodes().at(0)->name(), "a");
    EXPECT_EQ(textAt(*node->content(), 1), "x");
    EXPECT_EQ(node->childNodes().at(1)->name(), "b");
    EXPECT_FALSE(node->childNodes().at(0)->content()) << "a node without children has no content array";
}

TEST_F(XMLReaderTest, TextIsTrimmedButCDATAIsNot)
{
    EXPECT_EQ(only("/r", "<r>  42\n</r>")->contentString(), "42");
    EXPECT_EQ(only("/r", "<r><![CDATA[  42\n]]></r>")->contentString(), "  42\n");
    // The text item survives trimming as an empty string, so contentString() has a value here; a
    // node without any content would answer nothing.
    EXPECT_EQ(only("/r", "<r>   </r>")->contentString(), "") << "white space only becomes the empty text";
}

TEST_F(XMLReaderTest, AttributesAreKeptOnlyWhenPresent)
{
    auto node = only("/r", "<r id=\"7\" lang=\"en\"><c/></r>");
    ASSERT_TRUE(node->attributes());
    EXPECT_EQ(node->attributes()->size(), 2u);
    EXPECT_EQ(node->valueForAttributeWithName("id"), "7");
    EXPECT_EQ(node->valueForAttributeWithName("lang"), "en");
    EXPECT_FALSE(node->valueForAttributeWithName("missing"));
    EXPECT_FALSE(node->childNodes().at(0)->attributes());
}

TEST_F(XMLReaderTest, ValueForContentSkipsChildrenWithoutLeadingText)
{
    // The first v starts with the node x, so its text "late" is not considered and the search
    // moves on to the next v.
    auto node = only("/r", "<r><v><x/>late</v><v>second</v></r>");
    EXPECT_EQ(node->valueForContentWithName("v"), "second");
    // The x element is a grandchild of r, and only direct children are searched.
    EXPECT_FALSE(node->valueForContentWithName("x"));
}

TEST_F(XMLReaderTest, UnifiedTextJoinsNestedPiecesInOrder)
{
    // The pieces are "Hel", "lo " trimmed to "lo", "wo" and "rld"; the blank after "lo" is lost,
    // hence one word.
    auto node = only("/r", "<r>Hel<b>lo <i>wo</i></b>rld<e/></r>");
    EXPECT_EQ(node->contentStringByUnifyingSubnodes(), "Helloworld") << "each text is trimmed on its own";
    // No text anywhere below the node gives nothing, which differs from an empty string.
    EXPECT_FALSE(only("/r", "<r><e/></r>")->contentStringByUnifyingSubnodes());
}

// The reply is a std::string rather than a C string so that a row can carry a NUL byte.
struct BadInput {
    const char* name;
    std::string xml;
};

class XMLReaderBadInputTest : public testing::TestWithParam<BadInput> { };

// Passing means returning at all, with any matched node bearing the queried name; whether a given
// row is repaired or refused is left open.
TEST_P(XMLReaderBadInputTest, AnswersNothingOrNoMatchWithoutCrashing)
{
    auto nodes = QVXMLReader::nodesForXPathQueryOnXML("/content", GetParam().xml);
    if (nodes) {
        for (auto& node : *nodes)
            EXPECT_TRUE(node->isNamed("content"));
    }
}

// For a depth of 2 this gives two opening tags followed by two closing tags, so each level has
// exactly one child and no text.
std::string deepNesting(int depth)
{
    std::string xml;
    for (int i = 0; i < depth; ++i)
        xml += "<content>";
    for (int i = 0; i < depth; ++i)
        xml += "</content>";
    return xml;
}

// The NUL row passes its length explicitly, 9 + 1 + 10 = 20 bytes, because construction from the
// literal alone would stop at the NUL. The deep row is 100000 levels of 19 bytes, about 1.9 MB.
INSTANTIATE_TEST_SUITE_P(Table, XMLReaderBadInputTest,
    testing::Values(BadInput { "garbage", "not xml at all <<<" }, BadInput { "truncated", "<content><title>Fil" },
        BadInput { "unclosed attribute", "<content a=\"x><b/></content>" },
        BadInput { "wrong root", "<contents><content/></contents>" },
        BadInput { "embedded nul", std::string("<content>\0</content>", 20) },
        BadInput { "deep nesting", deepNesting(100000) }));

// Four separate causes lead to the same answer: no input, bytes that never occur in UTF-8, an
// expression that does not compile, and one that yields a number.
TEST(XMLReaderFailureTest, EmptyOrInvalidReplyOrExpressionAnswersNothing)
{
    EXPECT_FALSE(QVXMLReader::nodesForXPathQueryOnXML("/content", ""));
    EXPECT_FALSE(QVXMLReader::nodesForXPathQueryOnXML("/content", "<content>\xff\xfe</content>"));
    EXPECT_FALSE(QVXMLReader::nodesForXPathQueryOnXML("/content[", "<content/>"));
    EXPECT_FALSE(QVXMLReader::nodesForXPathQueryOnXML("count(/content)", "<content/>"))
        << "a result that is no node set";
}

TEST(XMLReaderFailureTest, DeepNestingIsCutAtTheParserLimit)
{
    auto nodes = QVXMLReader::nodesForXPathQueryOnXML("/content", deepNesting(5000));
    // Refusing such a reply outright is accepted too; the bound matters only when a tree is handed
    // back.
    if (!nodes || nodes->empty()) return;
    int depth = 0;
    // Following the first child visits the whole tree, since every level has a single child; depth
    // ends as the number of nodes on that path, root included.
    for (auto node = nodes->front(); node; ++depth) {
        auto children = node->childNodes();
        node = children.empty() ? nullptr : children.front();
    }
    EXPECT_LE(depth, QVXMLReader::kMaximumDepth + 1);
}

TEST(XMLReaderFailureTest, EntitiesAreNeverExpanded)
{
    // Each entity refers ten times to the one before, so lol9 would expand to 10^9 copies of
    // "lol", about 3 GB for a single reference.
    std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE content [<!ENTITY lol \"lol\">";
    laughs += "<!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">";
    for (int i = 2; i <= 9; ++i) {
        std::string previous = "&lol" + std::to_string(i - 1) + ";";
        laughs += "<!ENTITY lol" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j)
            laughs += previous;
        laughs += "\">";
    }
    laughs += "]><content a=\"&lol9;\"><title>&lol9;</title><x>&lol9;&lol9;</x></content>";
    auto nodes = QVXMLReader::nodesForXPathQueryOnXML("/content", laughs);
    ASSERT_TRUE(nodes);
    ASSERT_EQ(nodes->size(), 1u);
    // The elements around the references stay in the tree; only their content is missing.
    EXPECT_EQ(nodes->front()->childNodes().size(), 2u);
    EXPECT_FALSE(nodes->front()->valueForContentWithName("title")) << "the reference is left out, not expanded";
    EXPECT_FALSE(nodes->front()->contentStringByUnifyingSubnodes());
    EXPECT_FALSE(nodes->front()->attributes()) << "an attribute made of a reference is not plain text";
}

TEST(XMLReaderFailureTest, ExternalEntitiesAreNotLoaded)
{
    std::string xml = "<?xml version=\"1.0\"?><!DOCTYPE content [<!ENTITY x SYSTEM \"file:///etc/hostname\">]>"
                      "<content><title>&x;</title></content>";
    auto nodes = QVXMLReader::nodesForXPathQueryOnXML("/content", xml);
    ASSERT_TRUE(nodes);
    ASSERT_EQ(nodes->size(), 1u);
    // The title element is kept without content; any string here would mean that the reference had
    // been resolved.
    EXPECT_FALSE(nodes->front()->childNodes().at(0)->contentString());
}

TEST(XMLReaderHTMLTest, ParsesHTMLAsItStands)
{
    // The first p has no end tag; the HTML parser closes it when the second one opens, which gives
    // two siblings rather than a nested pair.
    auto nodes = QVXMLReader::nodesForXPathQueryOnHTML("//p", "<html><body><p>one<p>two</body></html>");
    ASSERT_TRUE(nodes);
    ASSERT_EQ(nodes->size(), 2u);
    EXPECT_EQ(nodes->at(1)->contentString(), "two");
}

}  // namespace

#include "client/xml/XPathResultNodeCompare.h"

namespace {

struct SameTreeCase {
    const char* name;
    std::string xml;
};

class RootQueryFromEventsTest : public testing::TestWithParam<SameTreeCase> { };

// Both root names are asked of every reply, so the paths are compared on misses as well as on
// matches. The printed form also separates a failed query from one without matches.
TEST_P(RootQueryFromEventsTest, GivesTheTreeOfTheDocumentPath)
{
    const auto& c = GetParam();
    for (const char* xpath : { "/content", "/contents" }) {
        auto fromEvents = QVXMLReader::nodesForXPathQueryOnXML(xpath, c.xml);
        auto fromDocument = QVXMLReader::nodesForXPathQueryOnXMLDocument(xpath, c.xml);
        EXPECT_EQ(describeNodes(fromEvents), describeNodes(fromDocument)) << c.name << " " << xpath;
    }
}

// Rows cover places where an event handler and a finished document could easily differ: adjacent
// text and CDATA, entities, undeclared prefixes and repaired markup. The deep row stays at 400
// levels, below kMaximumDepth, so it compares uncut trees.
INSTANTIATE_TEST_SUITE_P(Table, RootQueryFromEventsTest,
    testing::Values(SameTreeCase { "mixed content",
                        "<content>  a <b>x</b> c<![CDATA[ d ]]><![CDATA[e]]>f<!-- n --><?pi x?></content>" },
        SameTreeCase { "blanks between elements", "<contents>\n  <content>\n    <t>1</t>\n  </content>\n</contents>" },
        SameTreeCase {
            "attributes", "<content id=\"7\" e=\"\" amp=\"a&amp;b\" lt=\"&lt;\" ch=\"&#65;&#x42;\" ws=\"a\tb\"/>" },
        SameTreeCase { "entities",
            "<?xml version=\"1.0\"?><!DOCTYPE content [<!ENTITY e \"E<x>y</x>\"><!ENTITY f \"F\">]>"
            "<content a=\"&e;\" b=\"x&f;y\">a&e;b&amp;c&f;&f;d<x>&e;</x></content>" },
        SameTreeCase { "undefined entity", "<content>a&nope;b</content>" },
        SameTreeCase { "character references", "<content>&#65;&#x263A; &lt;tag&gt;</content>" },
        SameTreeCase { "prefixed names", "<content xmlns:p=\"urn:p\"><p:title>T</p:title><title>U</title></content>" },
        SameTreeCase { "foreign default namespace", "<content xmlns=\"urn:other\"><t>1</t></content>" },
        SameTreeCase { "undeclared prefix", "<content><q:t>1</q:t></content>" },
        SameTreeCase { "undeclared prefixes on attributes",
            "<content q:a=\"1\" xmlns:p=\"urn:p\" p:b=\"2\"><q:t>1</q:t></content>" },
        SameTreeCase { "undeclared prefix on the root", "<q:content><t>1</t></q:content>" },
        SameTreeCase { "wrong root", "<other><content/></other>" },
        SameTreeCase { "mismatched end tags", "<content><a><b>x</a>y</b></content>" },
        SameTreeCase { "unfinished start tag", "<content><uri2<></content" },
        SameTreeCase { "unterminated attribute", "<content><x a=\"&e;/x" },
        SameTreeCase { "truncated", "<content><title>Fil" }, SameTreeCase { "garbage", "not xml <<<" },
        SameTreeCase { "text after the root", "<content>x</content>tail<more/>" },
        SameTreeCase { "comment before the root", "<!-- c --><?pi?><content><e/></content><!-- after -->" },
        SameTreeCase { "deep", deepNesting(400) }, SameTreeCase { "empty body", "" }));

}  // namespace
