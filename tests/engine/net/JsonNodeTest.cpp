/*
 * Checks how reply bodies become JsonNode trees and how forgiving reads on those trees behave.
 * Parsing is strict and yields an empty optional on bad or too deeply nested text, while reading
 * never fails: a wrong key, index or type gives a missing node or a neutral value. Most tests
 * parse one literal through ParseOk and then read members from it.
 */
#include "engine/net/JsonNode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::JsonNode;

// A failed parse is reported along with its text and then replaced by a default node, so the
// calling test carries on without reading an empty optional.
JsonNode ParseOk(const std::string& text) {
    auto node = JsonNode::Parse(text);
    EXPECT_TRUE(node.has_value()) << text;
    return node.value_or(JsonNode{});
}

TEST(JsonNode, BodiesThatAreNotJsonParseToNone) {
    for (const char* text : {"", "   ", "<html>oops</html>", "{\"code\": 200", "{'a': 1}", "nul"})
        EXPECT_FALSE(JsonNode::Parse(text).has_value()) << text;
}

TEST(JsonNode, DeepNestingIsRefusedRatherThanRecursedInto) {
    // Depth 2 gives "[[]]", which is valid JSON, so depth alone can be the reason for a refusal.
    const auto nested = [](int depth) {
        return std::string(depth, '[') + std::string(depth, ']');
    };
    EXPECT_TRUE(JsonNode::Parse(nested(JsonNode::kMaxDepth)).has_value());
    EXPECT_FALSE(JsonNode::Parse(nested(JsonNode::kMaxDepth + 1)).has_value());
    EXPECT_FALSE(JsonNode::Parse(nested(1'000'000)).has_value());
    // Brackets inside texts do not count.
    EXPECT_TRUE(JsonNode::Parse("[\"" + std::string(10'000, '[') + "\"]").has_value());
}

TEST(JsonNode, ReadsMembersByTheReplyRules) {
    const JsonNode reply = ParseOk(R"({
        "code": 200, "text_code": "200", "fraction": 12.75, "negative": -3,
        "huge": 1e300, "big": 4294967296, "word": "abc", "flag": true,
        "data": {"id": 17, "name": "Ada", "list": [1, "two"]}, "nothing": null})");
    struct Case {
        const char* key;
        int asInt;
        std::string asString;
    };
    // 12.75 is cut to 12, while 1e300 and 4294967296 (2^32) do not fit an int and read as 0
    // instead of wrapping. Null and missing members read alike.
    const Case cases[] = {
        {"code", 200, "200"},   {"text_code", 200, "200"}, {"fraction", 12, "12.75"},
        {"negative", -3, "-3"}, {"huge", 0, "1e+300"},     {"big", 0, "4294967296"},
        {"word", 0, "abc"},     {"flag", 0, "true"},       {"nothing", 0, ""},
        {"missing", 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reply[c.key].AsInt(), c.asInt) << c.key;
        EXPECT_EQ(reply[c.key].AsString(), c.asString) << c.key;
    }
    EXPECT_EQ(reply["data"]["id"].AsString(), "17");
    EXPECT_EQ(reply["data"]["list"][1].AsString(), "two");
    EXPECT_TRUE(reply["data"]["list"][2].IsMissing());
    // Indexing into a text, and then into the missing node that gives, stays missing, so a chain
    // of lookups needs no checks between.
    EXPECT_TRUE(reply["word"]["deeper"][0].IsMissing());
    EXPECT_TRUE(reply["flag"].AsBool());
    EXPECT_FALSE(reply["code"].AsBool());
    EXPECT_FALSE(reply["missing"].AsBool());
    EXPECT_TRUE(reply["code"].IsNumber());
    EXPECT_FALSE(reply["text_code"].IsNumber());
}

TEST(JsonNode, NodesOutliveTheParseResult) {
    JsonNode name;
    {
        auto reply = JsonNode::Parse(R"({"data": {"name": "Ada"}})");
        name = (*reply)["data"]["name"];
    }
    EXPECT_EQ(name.AsString(), "Ada");
}

TEST(JsonNode, MessageTextStripsBracketsAndQuotesAtBothEnds) {
    const JsonNode reply = ParseOk(R"({
        "text": "Wrong password", "one": ["Wrong password"], "nested": [["x"]],
        "two": ["a", "b"], "number": 5, "object": {"k": "v"}, "quoted": "say \"hi\""})");
    EXPECT_EQ(reply["text"].MessageText(), "Wrong password");
    EXPECT_EQ(reply["one"].MessageText(), "Wrong password");
    EXPECT_EQ(reply["nested"].MessageText(), "x");
    EXPECT_EQ(reply["two"].MessageText(), R"(a","b)");
    EXPECT_EQ(reply["number"].MessageText(), "5");
    EXPECT_EQ(reply["object"].MessageText(), R"({"k":"v"})");
    // The serialized text ends in \"" and both quotes are stripped, which leaves the backslash
    // behind.
    EXPECT_EQ(reply["quoted"].MessageText(), R"(say \"hi\)");
    EXPECT_EQ(reply["missing"].MessageText(), "");
}

}  // namespace
