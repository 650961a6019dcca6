// plugin/TypedProperty.h: a graph's property by name and class, created when the graph has none.
//
// getTypedProperty<T>(graph, name) is the lookup the glyph uses for every property it reads from
// the graph: a property of that name reachable from graph (its own or an ancestor's) when it is
// a T, null when it has another class, and otherwise a new T attached to graph under name. The
// lookup never deletes anything and never changes a property that is already there.
// Owns nothing: a property it creates belongs to graph from then on.
// Bodies: plugin/cxx/TypedProperty.cxx
#ifndef ORLENTA_PLUGIN_TYPEDPROPERTY_H
#define ORLENTA_PLUGIN_TYPEDPROPERTY_H

#include <string>

#include "host/core/Graph.h"

namespace orl {

// The property named name that graph reaches, when it is a T (null when it is of another
// class); a new T(graph, name) attached to graph when graph reaches none. graph must not be null.
template <class T>
T* getTypedProperty(Graph* graph, const std::string& name);

}  // namespace orl

#include "plugin/cxx/TypedProperty.cxx"

#endif  // ORLENTA_PLUGIN_TYPEDPROPERTY_H
