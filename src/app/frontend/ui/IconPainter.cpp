/*
 * Paints icons from signed distance functions instead of image files. The helpers at the top
 * measure the distance to simple shapes, unite and cut combine them, and the table in icons()
 * pairs names with such functions and their colours. paint() looks a name up there, samples its
 * functions at the centre of each pixel and turns distance into soft-edged alpha. The table is
 * built on first use and does not change afterwards.
 */
#include "app/frontend/ui/IconPainter.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace zuvy::frontend {

namespace {

constexpr float kPi = 3.14159265358979f;

// Signed distances in the icon's own square, -1..1 on both axes, y up;
// negative inside.
float circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }
// q is how far the point lies beyond the half size on each axis. Outside, the first term is the
// distance; inside it is 0 and the larger, still negative, component gives the depth: the centre
// of a box with half size (0.5, 0.2) gets -0.2.
float box(Vec2 p, Vec2 c, Vec2 half) {
    const Vec2 q = glm::abs(p - c) - half;
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f);
}
// h is the place of the nearest point on the way from a to b, clamped so the ends become round
// caps. The ends must differ, since their squared length is the divisor. With r 0 the result is
// never negative, which triangle() builds on.
float segment(Vec2 p, Vec2 a, Vec2 b, float r) {
    const Vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}
float triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Distance to the edges, signed by which side of all three the point is.
    const float d = std::min({segment(p, a, b, 0), segment(p, b, c, 0), segment(p, c, a, 0)});
    // The sign of this cross product tells the side of the edge. Three equal signs mean inside, so
    // the corners may be listed in either direction.
    auto side = [&](Vec2 u, Vec2 v) { return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x); };
    const float s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
    const bool inside = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
    return inside ? -d : d;
}
// The width counts to each side of the radius: r 0.5 with width 0.1 fills from 0.4 to 0.6.
float ring(Vec2 p, Vec2 c, float r, float width) { return std::abs(glm::length(p - c) - r) - width; }
float unite(float a, float b) { return std::min(a, b); }
float cut(float a, float b) { return std::max(a, -b); }

float star(Vec2 p, float outer, float inner) {
    float d = 1e9f;
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Ten corners go round in steps of 36 degrees from straight up, tips at even indices and
        // notches at odd ones.
        const float a = kPi / 2 + static_cast<float>(i) * kPi / 5;
        const float r = i % 2 == 0 ? outer : inner;
        points.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    // Each tip makes two triangles with the centre, one to the notch on either side; % 10 wraps
    // the index, so tip 0 uses notches 1 and 9.
    for (int i = 0; i < 10; i += 2) {
        d = unite(d, triangle(p, Vec2(0), points[static_cast<std::size_t>(i)],
                              points[static_cast<std::size_t>((i + 1) % 10)]));
        d = unite(d, triangle(p, Vec2(0), points[static_cast<std::size_t>(i)],
                              points[static_cast<std::size_t>((i + 9) % 10)]));
    }
    return d;
}

// The minimap's markers: a silhouette with a dark rim, so they read over
// any ground.
float arrow(Vec2 p) {
    // The second triangle takes a notch out of the base and leaves two tails: at y -0.62 it
    // reaches about 0.48 to each side, the arrow 0.58.
    return cut(triangle(p, {0, 0.78f}, {-0.58f, -0.62f}, {0.58f, -0.62f}),
               triangle(p, {0, -0.22f}, {-0.7f, -0.8f}, {0.7f, -0.8f}));
}
float bust(Vec2 p) {
    const float shoulders = cut(circle(p, {0, -0.62f}, 0.62f), box(p, {0, -1.1f}, {1, 0.28f}));
    return unite(circle(p, {0, 0.22f}, 0.36f), shoulders);
}
float catHead(Vec2 p) {
    const float ears = unite(triangle(p, {-0.62f, 0.05f}, {-0.5f, 0.78f}, {-0.12f, 0.38f}),
                             triangle(p, {0.62f, 0.05f}, {0.5f, 0.78f}, {0.12f, 0.38f}));
    return unite(circle(p, {0, -0.08f}, 0.58f), ears);
}
float balloon(Vec2 p) {
    const float body = circle(p, {0, 0.22f}, 0.52f);
    return unite(unite(body, triangle(p, {-0.14f, -0.36f}, {0.14f, -0.36f}, {0, -0.22f})),
                 segment(p, {0, -0.36f}, {0.08f, -0.85f}, 0.05f));
}
// Three rings and a middle: a target, never mistaken for a dot.
float target(Vec2 p) { return circle(p, {0, 0}, 0.72f); }
// icon_target cuts these out of its white disc after adding 0.04, which thins the ring from
// 0.41..0.59 to 0.45..0.55; the rim colour shows through.
float targetRings(Vec2 p) { return unite(ring(p, {0, 0}, 0.5f, 0.09f), circle(p, {0, 0}, 0.2f)); }
float warning(Vec2 p) { return triangle(p, {0, 0.78f}, {-0.78f, -0.62f}, {0.78f, -0.62f}); }
float exclamation(Vec2 p) { return unite(segment(p, {0, 0.38f}, {0, -0.12f}, 0.1f), circle(p, {0, -0.38f}, 0.1f)); }
// Taking this from a distance moves the edge outward by as much, which makes the dark rim. In a
// picture of 128 pixels it is about 8 pixels wide.
constexpr float kRim = 0.13f;
const Color kRimColor{0.1f, 0.1f, 0.16f, 1};

// The shape alone decides the alpha and the detail only recolours what the shape covers, so a part
// meant to show in the detail's colour has to be in the shape too. An empty detail leaves a single
// colour.
struct Icon {
    std::string_view name;
    std::function<float(Vec2)> shape;
    Color color{1, 1, 1, 1};
    // A second shape drawn over the first in another colour (the coin's face).
    std::function<float(Vec2)> detail;
    Color detailColor{1, 1, 1, 1};
};

// Rows follow the order of Icon's fields. Both names() and paint() read this list, so a new row is
// enough to add an icon.
const std::vector<Icon>& icons() {
    static const std::vector<Icon> list = {
        {"icon_play",
         [](Vec2 p) {
             return triangle(p, {-0.45f, -0.6f}, {-0.45f, 0.6f}, {0.6f, 0});
         },
         {},
         {},
         {}},
        {"icon_pause",
         [](Vec2 p) {
             return unite(box(p, {-0.3f, 0}, {0.14f, 0.55f}), box(p, {0.3f, 0}, {0.14f, 0.55f}));
         },
         {},
         {},
         {}},
        {"icon_home",
         [](Vec2 p) {
             const float roof = triangle(p, {-0.75f, 0.05f}, {0.75f, 0.05f}, {0, 0.7f});
             // The door reaches down to y -0.7, just past the wall's foot at -0.68, so it is open
             // at the bottom. The wall's top at 0.08 runs into the roof.
             const float body = cut(box(p, {0, -0.3f}, {0.48f, 0.38f}), box(p, {0, -0.45f}, {0.14f, 0.25f}));
             return unite(roof, body);
         },
         {},
         {},
         {}},
        {"icon_retry",
         [](Vec2 p) {
             // The wedge starts at the centre and ends beyond the ring's outer edge of 0.6, so it
             // opens a full gap on the right, from about -9 to 23 degrees.
             const float arc = cut(ring(p, {0, 0}, 0.5f, 0.1f), triangle(p, {0, 0}, {1.2f, 0.5f}, {1.2f, -0.2f}));
             return unite(arc, triangle(p, {0.25f, 0.25f}, {0.8f, 0.25f}, {0.55f, -0.2f}));
         },
         {},
         {},
         {}},
        {"icon_next",
         [](Vec2 p) {
             return unite(triangle(p, {-0.7f, -0.5f}, {-0.7f, 0.5f}, {0.05f, 0}),
                          triangle(p, {-0.05f, -0.5f}, {-0.05f, 0.5f}, {0.7f, 0}));
         },
         {},
         {},
         {}},
        {"icon_settings",
         [](Vec2 p) {
             float d = circle(p, {0, 0}, 0.5f);
             for (int i = 0; i < 8; ++i) {
                 const float a = static_cast<float>(i) * kPi / 4;
                 d = unite(d, segment(p, Vec2(0), Vec2(std::cos(a), std::sin(a)) * 0.68f, 0.12f));
             }
             // The hole is cut last: the teeth all start at the centre and would fill it again.
             return cut(d, circle(p, {0, 0}, 0.22f));
         },
         {},
         {},
         {}},
        {"icon_sound",
         [](Vec2 p) {
             float d = unite(box(p, {-0.5f, 0}, {0.15f, 0.2f}), triangle(p, {-0.5f, 0}, {0, 0.55f}, {0, -0.55f}));
             const float waves = unite(ring(p, {0, 0}, 0.35f, 0.06f), ring(p, {0, 0}, 0.6f, 0.06f));
             // The box ends at x 0.05, so only the right-hand arcs of the rings remain, clear of
             // the speaker, which ends at 0.
             return unite(d, cut(waves, box(p, {-0.5f, 0}, {0.55f, 1})));
         },
         {},
         {},
         {}},
        {"icon_music",
         [](Vec2 p) {
             float d = unite(circle(p, {-0.3f, -0.45f}, 0.22f), segment(p, {-0.1f, -0.45f}, {-0.1f, 0.6f}, 0.06f));
             return unite(d, segment(p, {-0.1f, 0.6f}, {0.4f, 0.3f}, 0.08f));
         },
         {},
         {},
         {}},
        {"icon_sound_off",
         [](Vec2 p) {
             const float speaker =
                 unite(box(p, {-0.5f, 0}, {0.15f, 0.2f}), triangle(p, {-0.5f, 0}, {0, 0.55f}, {0, -0.55f}));
             const float cross = unite(segment(p, {0.2f, -0.25f}, {0.65f, 0.25f}, 0.07f),
                                       segment(p, {0.2f, 0.25f}, {0.65f, -0.25f}, 0.07f));
             return unite(speaker, cross);
         },
         {},
         {},
         {}},
        {"icon_music_off",
         [](Vec2 p) {
             float note = unite(circle(p, {-0.3f, -0.45f}, 0.22f), segment(p, {-0.1f, -0.45f}, {-0.1f, 0.6f}, 0.06f));
             note = unite(note, segment(p, {-0.1f, 0.6f}, {0.4f, 0.3f}, 0.08f));
             // A stroke across the note, cut clear of it so it reads on any backing.
             const float stroke = segment(p, {-0.7f, 0.7f}, {0.7f, -0.7f}, 0.07f);
             // The cut reaches 0.16 to each side of the line and the stroke 0.07, which leaves a
             // gap of 0.09 along both.
             return unite(cut(note, segment(p, {-0.7f, 0.7f}, {0.7f, -0.7f}, 0.16f)), stroke);
         },
         {},
         {},
         {}},
        {"icon_close",
         [](Vec2 p) {
             return unite(segment(p, {-0.5f, -0.5f}, {0.5f, 0.5f}, 0.12f),
                          segment(p, {-0.5f, 0.5f}, {0.5f, -0.5f}, 0.12f));
         },
         {},
         {},
         {}},
        {"icon_coin",
         [](Vec2 p) {
             return circle(p, {0, 0}, 0.8f);
         },
         {1.0f, 0.78f, 0.15f, 1},
         [](Vec2 p) {
             return unite(ring(p, {0, 0}, 0.6f, 0.05f), box(p, {0, 0}, {0.1f, 0.35f}));
         },
         {0.85f, 0.55f, 0.05f, 1}},
        {"icon_lock",
         [](Vec2 p) {
             // Closed: both legs of the shackle run down into the body.
             const float arch = cut(ring(p, {0, 0.2f}, 0.3f, 0.085f), box(p, {0, -0.4f}, {0.6f, 0.6f}));
             // The legs end inside the body, whose top is at y 0.01. They are united after the
             // keyhole is cut, so they must stay clear of it.
             const float legs = unite(segment(p, {-0.3f, 0.2f}, {-0.3f, -0.05f}, 0.085f),
                                      segment(p, {0.3f, 0.2f}, {0.3f, -0.05f}, 0.085f));
             const float body = cut(box(p, {0, -0.33f}, {0.5f, 0.34f}),
                                    unite(circle(p, {0, -0.26f}, 0.09f), box(p, {0, -0.42f}, {0.035f, 0.12f})));
             return unite(unite(arch, legs), body);
         },
         {},
         {},
         {}},
        {"icon_star", [](Vec2 p) { return star(p, 0.85f, 0.38f); }, {1.0f, 0.85f, 0.2f, 1}, {}, {}},
        {"icon_check",
         [](Vec2 p) {
             return unite(segment(p, {-0.55f, 0}, {-0.15f, -0.4f}, 0.12f),
                          segment(p, {-0.15f, -0.4f}, {0.6f, 0.45f}, 0.12f));
         },
         {},
         {},
         {}},
        {"icon_heart",
         [](Vec2 p) {
             const float lobes = unite(circle(p, {-0.3f, 0.2f}, 0.35f), circle(p, {0.3f, 0.2f}, 0.35f));
             // The top corners at x 0.63 lie just inside the lobes, which reach about 0.635 at
             // that height, so the outline has no step.
             return unite(lobes, triangle(p, {-0.63f, 0.1f}, {0.63f, 0.1f}, {0, -0.65f}));
         },
         {0.95f, 0.3f, 0.4f, 1},
         {},
         {}},
        {"icon_left",
         [](Vec2 p) {
             return unite(triangle(p, {-0.7f, 0}, {-0.1f, 0.55f}, {-0.1f, -0.55f}), box(p, {0.25f, 0}, {0.4f, 0.15f}));
         },
         {},
         {},
         {}},
        {"icon_right",
         [](Vec2 p) {
             return unite(triangle(p, {0.7f, 0}, {0.1f, 0.55f}, {0.1f, -0.55f}), box(p, {-0.25f, 0}, {0.4f, 0.15f}));
         },
         {},
         {},
         {}},
        {"icon_hand",
         [](Vec2 p) {
             // A pointing hand: the finger up, the fist below it.
             const float finger = segment(p, {-0.1f, -0.05f}, {-0.1f, 0.7f}, 0.14f);
             // Taking 0.08 away grows the box and rounds its corners: half size (0.38, 0.3)
             // becomes (0.46, 0.38), which covers the finger's lower end.
             const float fist = box(p, {0.1f, -0.35f}, {0.38f, 0.3f}) - 0.08f;
             return unite(finger, unite(fist, segment(p, {-0.45f, -0.2f}, {-0.3f, -0.45f}, 0.12f)));
         },
         {},
         {},
         {}},
        {"icon_gift",
         [](Vec2 p) {
             return unite(box(p, {0, -0.25f}, {0.55f, 0.4f}), box(p, {0, 0.25f}, {0.65f, 0.12f}));
         },
         {0.9f, 0.3f, 0.35f, 1},
         [](Vec2 p) {
             return unite(box(p, {0, -0.05f}, {0.1f, 0.6f}),
                          unite(circle(p, {-0.2f, 0.5f}, 0.13f), circle(p, {0.2f, 0.5f}, 0.13f)));
         },
         {1.0f, 0.85f, 0.3f, 1}},
        {"icon_arrow", [](Vec2 p) { return arrow(p) - kRim; }, kRimColor, arrow, {1, 1, 1, 1}},
        {"icon_flag",
         [](Vec2 p) {
             // The pole is in the shape only, so it stays in the rim colour; the cloth is drawn
             // again as the detail.
             return unite(segment(p, {-0.45f, -0.8f}, {-0.45f, 0.75f}, 0.09f + kRim),
                          triangle(p, {-0.4f, 0.75f}, {-0.4f, 0.05f}, {0.7f, 0.4f}) - kRim);
         },
         kRimColor,
         [](Vec2 p) {
             return triangle(p, {-0.4f, 0.75f}, {-0.4f, 0.05f}, {0.7f, 0.4f});
         },
         {1.0f, 0.8f, 0.15f, 1}},
        {"icon_food",
         [](Vec2 p) {
             const float apple = unite(circle(p, {-0.22f, -0.12f}, 0.5f), circle(p, {0.22f, -0.12f}, 0.5f));
             return unite(apple, segment(p, {0.1f, 0.45f}, {0.45f, 0.75f}, 0.13f));
         },
         {0.92f, 0.2f, 0.18f, 1},
         [](Vec2 p) {
             return segment(p, {0.1f, 0.45f}, {0.45f, 0.75f}, 0.13f);
         },
         {0.3f, 0.75f, 0.25f, 1}},
        {"icon_stall",
         [](Vec2 p) {
             const float awning = box(p, {0, 0.35f}, {0.78f, 0.25f});
             return unite(awning, box(p, {0, -0.45f}, {0.62f, 0.3f})) - kRim * 0.5f;
         },
         {1.0f, 0.55f, 0.15f, 1},
         [](Vec2 p) {
             float stripes = 1e9f;
             for (int i = -2; i <= 2; ++i)
                 stripes = unite(stripes, box(p, {0.32f * static_cast<float>(i), 0.35f}, {0.08f, 0.25f}));
             // Adding 0.02 shrinks the box, so a band of the shape's colour stays visible round
             // it, 0.065 + 0.02 = 0.085 wide.
             return unite(stripes, box(p, {0, -0.45f}, {0.62f, 0.3f}) + 0.02f);
         },
         {1, 1, 1, 1}},
        {"icon_person", [](Vec2 p) { return bust(p) - kRim; }, kRimColor, bust, {1.0f, 0.62f, 0.2f, 1}},
        {"icon_girl",
         [](Vec2 p) {
             return unite(bust(p), unite(circle(p, {-0.38f, 0.5f}, 0.2f), circle(p, {0.38f, 0.5f}, 0.2f))) - kRim;
         },
         kRimColor,
         [](Vec2 p) {
             return unite(bust(p), unite(circle(p, {-0.38f, 0.5f}, 0.2f), circle(p, {0.38f, 0.5f}, 0.2f)));
         },
         {1.0f, 0.45f, 0.7f, 1}},
        // White inside a dark rim: the marker's colour tints them.
        {"icon_balloon", [](Vec2 p) { return balloon(p) - kRim; }, kRimColor, balloon, {1, 1, 1, 1}},
        {"icon_target",
         [](Vec2 p) { return target(p) - kRim; },
         kRimColor,
         [](Vec2 p) { return cut(target(p), targetRings(p) + 0.04f); },
         {1, 1, 1, 1}},
        {"icon_danger",
         [](Vec2 p) { return warning(p) - kRim; },
         kRimColor,
         [](Vec2 p) { return cut(warning(p), exclamation(p)); },
         {1, 1, 1, 1}},
        {"icon_cat",
         [](Vec2 p) { return catHead(p) - kRim; },
         kRimColor,
         [](Vec2 p) {
             // The two small circles are holes in the detail, through which the rim colour shows.
             return cut(catHead(p), unite(circle(p, {-0.22f, 0.0f}, 0.09f), circle(p, {0.22f, 0.0f}, 0.09f)));
         },
         {1.0f, 0.6f, 0.2f, 1}},
    };
    return list;
}

}  // namespace

const std::vector<std::string_view>& IconPainter::names() {
    static const std::vector<std::string_view> list = [] {
        std::vector<std::string_view> out;
        for (const Icon& icon : icons()) out.push_back(icon.name);
        return out;
    }();
    return list;
}

std::optional<ImageRgba> IconPainter::paint(std::string_view name, int size) {
    const auto it = std::find_if(icons().begin(), icons().end(), [&](const Icon& i) { return i.name == name; });
    if (it == icons().end() || size <= 0) return std::nullopt;
    ImageRgba image(size, size);
    // One pixel in the icon's -1..1 square, for edges one pixel soft.
    const float pixel = 2.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples pixel centres and turns y over, as row 0 is the top of the picture: with
            // size 4, pixel is 0.5 and the first sample is (-0.75, 0.75).
            const Vec2 p((static_cast<float>(x) + 0.5f) * pixel - 1, 1 - (static_cast<float>(y) + 0.5f) * pixel);
            // Alpha falls from 1 to 0 across one pixel centred on the edge: minus half a pixel
            // gives 1, a distance of 0 gives 0.5, plus half a pixel gives 0.
            const float a = std::clamp(0.5f - it->shape(p) / pixel, 0.0f, 1.0f);
            Color c = it->color;
            if (it->detail) {
                const float t = std::clamp(0.5f - it->detail(p) / pixel, 0.0f, 1.0f);
                c = {c.r + (it->detailColor.r - c.r) * t, c.g + (it->detailColor.g - c.g) * t,
                     c.b + (it->detailColor.b - c.b) * t, 1};
            }
            // Only alpha is scaled. The colour is not multiplied by it, which suits UiPainter's
            // blending by source alpha.
            c.a *= a;
            image.set(x, y, c);
        }
    return image;
}

}  // namespace zuvy::frontend
