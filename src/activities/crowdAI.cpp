/*
 * Sends a navigation agent round a list of path nodes. The list is rebuilt at the first frame,
 * whatever a scene stored in it; after that each frame measures the distance to the current node,
 * moves the index on when that is near enough and sets the destination.
 */
#include "activities/crowdAI.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

namespace {

// A parent comes before its children. An inactive child is skipped together with everything below
// it.
void addActiveDescendants(const SceneObject& object, std::vector<Handle<Transform>>& out) {
    for (const auto& child : object.children()) {
        if (!child->activeInHierarchy()) continue;
        out.emplace_back(&child->transform());
        addActiveDescendants(*child, out);
    }
}

}  // namespace

void crowdAI::onFirstFrame() {
    agent = gameObject().getComponent<NavMeshAgent>();
    anim = gameObject().getComponentInChildren<Animator>();
    Nodes.clear();
    Transform& root = *Path;
    Nodes.emplace_back(&root);
    addActiveDescendants(root.gameObject(), Nodes);
    i = 1;
    if (Nodes.size() < 2)
        logLine("crowdAI on '" + gameObject().path() + "': its path '" + root.gameObject().path() +
                "' has no active node; it stands still");
}

void crowdAI::onFrame() {
    // A path without a node past its root gives nothing to walk to.
    if (i < 1 || i >= static_cast<int>(Nodes.size())) return;
    Distance = distance(Nodes[static_cast<std::size_t>(i)]->position(), transform().position());
    NavMeshAgent& walker = *agent;
    if (walker.speed > 0) anim->setFloat("InputVertical", walker.speed);
    // With four entries the index runs 1, 2, 3, and then 4 is past the end and becomes 1 again.
    // With two entries it stays at 1.
    if (Distance <= MinDistance) {
        ++i;
        if (i >= static_cast<int>(Nodes.size())) i = 1;
    }
    // Set on every frame, so a node that moves is still followed.
    walker.setDestination(Nodes[static_cast<std::size_t>(i)]->position());
}

ZUVY_REGISTER(crowdAI) {
    cls.field("agent", &crowdAI::agent)
        .field("anim", &crowdAI::anim)
        .field("Distance", &crowdAI::Distance)
        .field("Path", &crowdAI::Path)
        .field("Nodes", &crowdAI::Nodes)
        .field("i", &crowdAI::i)
        .field("MinDistance", &crowdAI::MinDistance);
}

}  // namespace zuvy
