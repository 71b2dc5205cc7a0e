#pragma once
// The minimap: a top-down view of the scene's roads around one followed object, with every shown
// MinimapItem as a coloured mark. The map sits in the rectangle of its widget object (a UiRect):
// the followed object is at the centre, its heading points up, and `radius` metres reach from the
// centre to the rectangle's nearer edge. Headless it only keeps its state (marks() and
// screenPoint() tell what would be drawn where); in a window it paints a picture into
// the sprite of its `view` image: the ground picture, drawn from above once, of every mesh on an
// object tagged `groundTag` (or under one) and of every flat static drawing on the ground (roads,
// markings), then the marks. The window repaints it only on frames where it would look different
// (the ground or a mark moved by half a picture pixel or more, or a mark changed), which saves
// the painting, the upload and the widget layer's redraw of the map on most frames.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/vec3.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class GameObject;
class Image;
class MeshRenderer;
class MinimapItem;
struct Picture;
class TopDownPicture;

class Minimap : public Component {
  ENGINE_COMPONENT(Minimap)
 public:
  Minimap();

  GameObject* target = nullptr;  // the object the map is centred on and turns with; none: fixed map
  float radius = 120;            // metres of the world from the centre to the map's edge
  bool rotateWithTarget = true;  // the followed object's heading points up (else north, +Z, is up)
  bool round = true;             // a round map (else the whole rectangle)
  Image* view = nullptr;         // the image the window's picture goes into (its sprite is set)
  std::string groundTag = "Finish";      // meshes of objects with this tag make the ground picture
  Color background{0.16f, 0.3f, 0.14f, 1};  // where the ground picture has nothing
  int resolution = 192;          // pixels across the painted picture
  float groundPixelsPerMetre = 1.5f;  // detail of the ground picture
  float minMarkSize = 12;        // canvas pixels: no mark is drawn smaller
  bool marksOnEdge = false;      // every item off the map stays on its rim (else only keepOnEdge ones)
  float flatHeight = 0.3f;       // metres: a static mesh no taller than this is a drawing on the ground

  // Follows `object` (null: stops following).
  void follow(GameObject* object) { target = object; }

  // One mark as drawn: the item, its centre in canvas pixels and its diameter in canvas pixels.
  struct Mark {
    const MinimapItem* item = nullptr;
    Vec2 at;
    float size = 0;
  };
  // The marks that would be drawn now: shown items on active objects, inside the map.
  std::vector<Mark> marks() const;
  // Where a world point lands on the screen (canvas pixels), or nothing when it is off the map.
  std::optional<Vec2> screenPoint(Vec3 world) const;
  // The map's place on the screen, canvas pixels (the widget rectangle, or empty without one).
  Vec2 screenCentre() const;
  float screenRadius() const;  // canvas pixels from the centre to the map's edge

  // Forgets the ground picture so the next painting draws it again (after the ground changed).
  void invalidateGround();
  // Paints the picture into the sprite library at once (the window does this when it is stale).
  void paint();
  // Whether the last painted picture is missing or would now look different: the view or a mark
  // moved by half a picture pixel or more, a mark turned, changed or came or went.
  bool stale() const;
  const std::string& spriteName() const { return m_sprite; }

  void lateUpdate() override;
  ENGINE_NAMED(Minimap);

 private:
  // A world point relative to the centre, in metres, turned so that +y is up on the map.
  Vec2 mapOffset(Vec3 world) const;
  bool isGround(const MeshRenderer& r) const;

  // What the picture was painted from: the view and every mark, in picture pixels.
  struct PaintedMark {
    const MinimapItem* item = nullptr;
    Vec2 at;        // picture pixels
    float radius = 0;  // picture pixels
    Vec2 heading;   // a pointer's direction on the picture (unit), else zero
    Color color;
  };
  struct PaintedView {
    Vec3 centre;    // world metres
    Vec3 forward;   // the map's up, world (unit)
    float metresPerPixel = 0;
    float half = 0;  // picture pixels from the centre to the edge
    std::vector<PaintedMark> marks;
  };
  PaintedView currentView() const;

  std::string m_sprite;
  PaintedView m_painted;
  std::shared_ptr<TopDownPicture> m_ground;
  std::shared_ptr<Picture> m_picture;
};

}  // namespace engine
