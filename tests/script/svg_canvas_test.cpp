// The canvas as SVG: each drawing call becomes a shape at the canvas's coordinates and in its
// colour, the document parses as XML, and coordinates of any size give a document every viewer
// can read.
#include "abacor/script/svg_canvas.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "script_fakes.h"

namespace abacor::test {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// One shape of the picture: its element name and its attributes.
struct Shape {
    std::string element;
    std::map<std::string, std::string> attributes;

    friend bool operator==(const Shape&, const Shape&) = default;
};

void PrintTo(const Shape& shape, std::ostream* out) {
    *out << '<' << shape.element;
    for (const auto& [name, value] : shape.attributes) *out << ' ' << name << "=\"" << value << '"';
    *out << "/>";
}

// Parses the document and checks its frame: an SVG root of 303 x 303 units, a white ground, and
// one group holding the shapes, which it answers.
std::vector<Shape> ShapesOf(const std::string& svg) {
    tinyxml2::XMLDocument document;
    EXPECT_EQ(document.Parse(svg.c_str(), svg.size()), tinyxml2::XML_SUCCESS) << svg;
    const tinyxml2::XMLElement* root = document.RootElement();
    if (root == nullptr) {
        ADD_FAILURE() << "no root element";
        return {};
    }
    EXPECT_STREQ(root->Name(), "svg");
    EXPECT_STREQ(root->Attribute("xmlns"), "http://www.w3.org/2000/svg");
    EXPECT_STREQ(root->Attribute("viewBox"), "0 0 303 303");
    EXPECT_STREQ(root->Attribute("width"), "303");
    const tinyxml2::XMLElement* ground = root->FirstChildElement();
    EXPECT_STREQ(ground->Name(), "rect");
    EXPECT_STREQ(ground->Attribute("fill"), "#ffffff");
    EXPECT_STREQ(ground->Attribute("width"), "303");
    const tinyxml2::XMLElement* group = ground->NextSiblingElement();
    EXPECT_STREQ(group->Name(), "g");
    EXPECT_EQ(group->NextSiblingElement(), nullptr);
    std::vector<Shape> shapes;
    for (const tinyxml2::XMLElement* element = group->FirstChildElement(); element != nullptr;
         element = element->NextSiblingElement()) {
        Shape shape{element->Name(), {}};
        for (const tinyxml2::XMLAttribute* attribute = element->FirstAttribute();
             attribute != nullptr;
             attribute = attribute->Next())
            shape.attributes[attribute->Name()] = attribute->Value();
        shapes.push_back(std::move(shape));
    }
    return shapes;
}

TEST(SvgCanvasTest, WritesEachCallAsAShapeAtThePixelCentres) {
    SvgCanvas canvas;
    canvas.Line(10, 20, 30, 40.25, kPalette[12]);
    canvas.Rectangle(50, 60, 40, 70, kPalette[1]);
    canvas.FilledRectangle(5, 8, 2, 9, kPalette[10]);
    canvas.Circle(152, 152, 14, kPalette[4]);
    canvas.Ellipse(100, 100, 20, 0, 0, 0.5, kPalette[2]);      // whole, flattened
    canvas.Ellipse(100, 100, 20, 0, 0, 2, kPalette[2]);        // whole, narrowed
    canvas.Ellipse(200, 200, 10, 0, kPi / 2, 1, kPalette[3]);  // a quarter, counter-clockwise
    canvas.Ellipse(200, 200, 10, 3 * kPi / 2, 3 * kPi / 4, 1, kPalette[3]);  // through 0: large
    canvas.SetPixel(3.4, 7.6, kPalette[13]);
    EXPECT_EQ(canvas.ShapeCount(), 9u);
    const std::vector<Shape> expected = {
        {"line",
         {{"x1", "10.5"}, {"y1", "20.5"}, {"x2", "30.5"}, {"y2", "40.75"}, {"stroke", "#ff0000"}}},
        {"rect",
         {{"x", "40.5"}, {"y", "60.5"}, {"width", "10"}, {"height", "10"}, {"stroke", "#000080"}}},
        // Filled: both corner pixels included.
        {"rect", {{"x", "2"}, {"y", "8"}, {"width", "4"}, {"height", "2"}, {"fill", "#00ff00"}}},
        {"circle", {{"cx", "152.5"}, {"cy", "152.5"}, {"r", "14"}, {"stroke", "#800000"}}},
        {"ellipse",
         {{"cx", "100.5"}, {"cy", "100.5"}, {"rx", "20"}, {"ry", "10"}, {"stroke", "#008000"}}},
        {"ellipse",
         {{"cx", "100.5"}, {"cy", "100.5"}, {"rx", "10"}, {"ry", "20"}, {"stroke", "#008000"}}},
        {"path", {{"d", "M210.5,200.5 A10,10 0 0,0 200.5,190.5"}, {"stroke", "#008080"}}},
        {"path", {{"d", "M200.5,210.5 A10,10 0 1,0 193.429,193.429"}, {"stroke", "#008080"}}},
        {"rect", {{"x", "3"}, {"y", "8"}, {"width", "1"}, {"height", "1"}, {"fill", "#ff00ff"}}},
    };
    EXPECT_EQ(ShapesOf(canvas.Svg()), expected);
}

TEST(SvgCanvasTest, NegativeAnglesDrawTheirRadiusLines) {
    SvgCanvas canvas;
    // From a quarter turn to a half turn, both ends marked: a quarter of a pie.
    canvas.Ellipse(100, 100, 20, -kPi / 2, -kPi, 1, kPalette[0]);
    const std::vector<Shape> shapes = ShapesOf(canvas.Svg());
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0].element, "line");
    EXPECT_EQ(shapes[0].attributes.at("x1"), "100.5");
    EXPECT_EQ(shapes[0].attributes.at("y2"), "80.5");
    EXPECT_EQ(shapes[1].element, "line");
    EXPECT_EQ(shapes[1].attributes.at("x2"), "80.5");
    EXPECT_EQ(shapes[1].attributes.at("y2"), "100.5");
    EXPECT_EQ(shapes[2].attributes.at("d"), "M100.5,80.5 A20,20 0 0,0 80.5,100.5");
}

TEST(SvgCanvasTest, ClearLeavesTheWhiteCanvas) {
    SvgCanvas canvas;
    canvas.Line(0, 0, 302, 302, kPalette[0]);
    canvas.Circle(10, 10, 5, kPalette[0]);
    ASSERT_EQ(ShapesOf(canvas.Svg()).size(), 2u);
    EXPECT_TRUE(canvas.Clear());
    EXPECT_EQ(canvas.ShapeCount(), 0u);
    EXPECT_TRUE(ShapesOf(canvas.Svg()).empty());
}

// Every number of every shape's geometry, read from its attributes.
std::vector<double> NumbersOf(const std::vector<Shape>& shapes) {
    std::vector<double> numbers;
    for (const Shape& shape : shapes) {
        for (const auto& [name, value] : shape.attributes) {
            if (name == "stroke" || name == "fill") continue;
            std::string text = value;
            for (char& c : text)
                if (c == ',' || c == 'M' || c == 'A') c = ' ';
            const char* at = text.c_str();
            char* end = nullptr;
            for (double number = std::strtod(at, &end); end != at; number = std::strtod(at, &end)) {
                numbers.push_back(number);
                at = end;
            }
        }
    }
    return numbers;
}

TEST(SvgCanvasTest, HugeAndInfiniteCoordinatesGiveAValidDocument) {
    constexpr double kHuge = 1e300;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    SvgCanvas canvas;
    // Nothing for a shape with an infinite or NaN number, as on the pixel canvas.
    canvas.Line(0, 0, kInfinity, 5, kPalette[0]);
    canvas.Circle(nan, 0, 5, kPalette[0]);
    canvas.Ellipse(0, 0, 5, kInfinity, 1, 1, kPalette[0]);
    canvas.SetPixel(kInfinity, 0, kPalette[0]);
    EXPECT_EQ(canvas.ShapeCount(), 0u);
    // Nothing for what lies wholly off the canvas or passes round it.
    canvas.Circle(152, 152, kHuge, kPalette[0]);
    canvas.Circle(1e9, 1e9, 10, kPalette[0]);
    canvas.Rectangle(-kHuge, -kHuge, kHuge, kHuge, kPalette[0]);
    EXPECT_EQ(canvas.ShapeCount(), 0u);

    // Cut to the canvas: a line across it, a filled rectangle over it, and the edges of huge
    // circles and flat ellipses that cross it.
    canvas.Line(-kHuge, 150, kHuge, 150, kPalette[1]);
    canvas.FilledRectangle(-kHuge, -kHuge, kHuge, 100, kPalette[2]);
    canvas.Circle(152 + 1e9, 152, 1e9, kPalette[3]);  // its left edge runs down the middle
    canvas.Ellipse(152, 200, kHuge, 0, 0, 1e-300, kPalette[4]);  // flat: a line across
    canvas.Rectangle(100, 50, kHuge, 60, kPalette[5]);
    const std::vector<Shape> shapes = ShapesOf(canvas.Svg());
    ASSERT_FALSE(shapes.empty());
    for (const double number : NumbersOf(shapes)) {
        EXPECT_TRUE(std::isfinite(number));
        EXPECT_LE(std::abs(number), 400);
    }
    const Shape across{
        "line",
        {{"x1", "-1.5"}, {"y1", "150.5"}, {"x2", "304.5"}, {"y2", "150.5"}, {"stroke", "#000080"}}};
    EXPECT_EQ(shapes[0], across);
    const Shape over{
        "rect",
        {{"x", "-2"}, {"y", "-2"}, {"width", "307"}, {"height", "103"}, {"fill", "#008000"}}};
    EXPECT_EQ(shapes[1], over);

    // The huge circle's edge: polylines close to x = 152 from the top of the canvas to its foot.
    double top = 400;
    double bottom = -400;
    for (const Shape& shape : shapes) {
        if (shape.attributes.at(shape.element == "rect" && shape.attributes.contains("fill")
                                    ? "fill"
                                    : "stroke") != "#008080")
            continue;
        EXPECT_EQ(shape.element, "polyline");
        const std::vector<double> points = NumbersOf({shape});
        for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
            EXPECT_NEAR(points[i], 152.5, 0.1);
            top = std::min(top, points[i + 1]);
            bottom = std::max(bottom, points[i + 1]);
        }
    }
    EXPECT_LE(top, 0);
    EXPECT_GE(bottom, 303);
}

TEST(SvgCanvasTest, AScriptDrawsItsShapes) {
    ItemList list;
    SvgCanvas canvas;
    ScriptSession session(canvas, list);
    TempFolder folder;
    const std::string file =
        folder.Write("p.abk", std::string("[Projects]\r\nS=S\r\n[S]\r\n") + kCirclesScript);
    ASSERT_TRUE(session.SwitchMode({ModeEntry::Type::Project, ModeKind::Script, "S"}, file, {}));
    const auto stroked =
        [](std::string element, std::map<std::string, std::string> attributes, std::string colour) {
            attributes["stroke"] = std::move(colour);
            return Shape{std::move(element), std::move(attributes)};
        };
    const std::vector<Shape> expected = {
        // CIRCLE 0,0,'radius',4 with the radius 5: 7 pixels around the centre, dark red.
        stroked("circle", {{"cx", "152.5"}, {"cy", "152.5"}, {"r", "7"}}, "#800000"),
        // LINE -50,0,50,0,8
        stroked(
            "line", {{"x1", "82.5"}, {"y1", "152.5"}, {"x2", "222.5"}, {"y2", "152.5"}}, "#808080"),
        // DRAW 21,-20,-20,20,20,1
        stroked(
            "rect", {{"x", "124.5"}, {"y", "124.5"}, {"width", "56"}, {"height", "56"}}, "#000080"),
        // POINT 0,0,12: the centre and two crossing rectangles.
        {"rect",
         {{"x", "152"}, {"y", "152"}, {"width", "1"}, {"height", "1"}, {"fill", "#ff0000"}}},
        stroked(
            "rect", {{"x", "151.5"}, {"y", "150.5"}, {"width", "2"}, {"height", "4"}}, "#ff0000"),
        stroked(
            "rect", {{"x", "150.5"}, {"y", "151.5"}, {"width", "4"}, {"height", "2"}}, "#ff0000"),
    };
    EXPECT_EQ(ShapesOf(canvas.Svg()), expected);
    // The next run starts on a white canvas.
    session.RunScript();
    EXPECT_EQ(ShapesOf(canvas.Svg()).size(), expected.size());
}

}  // namespace
}  // namespace abacor::test
