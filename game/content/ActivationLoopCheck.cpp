/*
 * Builds a graph whose nodes are the objects with ActivationEvents and whose edges are the
 * ObjectSwitch listeners that reach them, then walks it depth first. An edge back to an object
 * still on the current way closes a loop, and each object on that loop not yet named adds one
 * fault. The edges must be complete before the walk, because the way keeps pointers into their
 * lists.
 */
#include "game/content/ActivationLoopCheck.h"

#include "engine/scene/scene_file.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>

namespace {

using Json = nlohmann::json;

// An object at `path` or below it.
bool AtOrBelow(const std::string& path, const std::string& top) {
  // The '/' test keeps siblings apart: 'UI/Panel2' is not below 'UI/Panel', but 'UI/Panel/Icon'
  // is.
  return path == top || (path.size() > top.size() && path.compare(0, top.size(), top) == 0 && path[top.size()] == '/');
}

struct Edge {
  const hh::ObjectDoc* to;
  std::string field;  // "onActivate[1]"
};

}  // namespace

void ActivationLoopCheck::Run(const hh::SceneDocument& document, std::vector<std::string>& faults) {
  const std::vector<const hh::ObjectDoc*> sources = document.WithComponent("ActivationEvents");
  // From each object with activation events to every such object that its listeners show or hide.
  std::map<const hh::ObjectDoc*, std::vector<Edge>> edges;
  for (const hh::ObjectDoc* from : sources) {
    const Json* listeners = from->Component("ActivationEvents")->Field("onActivate");
    if (!listeners || !listeners->is_array()) continue;
    for (size_t i = 0; i < listeners->size(); ++i) {
      const Json& l = (*listeners)[i];
      if (!l.is_object() || l.value("component", "") != "ObjectSwitch" || !l.contains("target") || !l["target"].is_string())
        continue;
      const std::string target = l["target"].get<std::string>();
      // A listener aimed at a parent gets an edge to every source below it; if that includes the
      // listener's own object, the loop has a single step.
      for (const hh::ObjectDoc* to : sources)
        if (AtOrBelow(to->path, target)) edges[from].push_back({to, "onActivate[" + std::to_string(i) + "]"});
    }
  }
  // Every object on a way back to itself is named once, with the listener that sets off along it.
  std::map<const hh::ObjectDoc*, int> state;  // 1 on the current way, 2 done
  std::vector<std::pair<const hh::ObjectDoc*, const Edge*>> way;
  std::map<const hh::ObjectDoc*, bool> named;
  std::function<void(const hh::ObjectDoc*)> visit = [&](const hh::ObjectDoc* object) {
    state[object] = 1;
    for (const Edge& edge : edges[object]) {
      way.push_back({object, &edge});
      // With A > B > C > B, the way holds A, B, C when B turns up again, so start is 1 and the
      // round reads 'B' > 'C' > 'B'. A only leads into the loop and is not named.
      if (state[edge.to] == 1) {
        size_t start = 0;
        while (way[start].first != edge.to) ++start;
        std::string round;
        for (size_t k = start; k < way.size(); ++k) round += "'" + way[k].first->path + "' > ";
        round += "'" + edge.to->path + "'";
        for (size_t k = start; k < way.size(); ++k) {
          if (named[way[k].first]) continue;
          named[way[k].first] = true;
          faults.push_back(document.File() + ": object '" + way[k].first->path + "', component 'ActivationEvents', field '" +
                           way[k].second->field + "': shows or hides an object whose activation starts these events " +
                           "again (" + round + "), a loop without end");
        }
      } else if (state[edge.to] == 0) {
        visit(edge.to);
      }
      way.pop_back();
    }
    state[object] = 2;
  };
  for (const hh::ObjectDoc* object : sources)
    if (state[object] == 0) visit(object);
}
