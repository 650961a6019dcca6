// plugin/PoolManagers.h: the fourteen object pools of the filtered graph
// iterators, set up first when the library is loaded.
//
// Include this header exactly once in the library, as the very first include
// of its translation unit: a template's static member is initialised in the
// order the translation unit first instantiates it, so instantiating the
// pools here, ahead of everything else, sets them up before the category
// constants and the registration, in the order below (node before edge for
// each value type), and unloading destroys them last, in reverse. Each pool
// keeps its initialisation guard: a pool already set up by another library
// that defines it too is left as it is.
#ifndef ORLENTA_PLUGIN_POOLMANAGERS_H
#define ORLENTA_PLUGIN_POOLMANAGERS_H

#include <string>
#include <vector>

#include "iteration/BasicIterators.h"
#include "types/Color.h"
#include "types/Vector.h"

namespace orl {
namespace pool_managers {
using NodesByStrings = SGraphNodeIterator<std::vector<std::string>>;
using EdgesByStrings = SGraphEdgeIterator<std::vector<std::string>>;
using NodesByColors = SGraphNodeIterator<std::vector<Color>>;
using EdgesByColors = SGraphEdgeIterator<std::vector<Color>>;
using NodesByPoints = SGraphNodeIterator<std::vector<Coord>>;
using EdgesByPoints = SGraphEdgeIterator<std::vector<Coord>>;
using NodesByDoubles = SGraphNodeIterator<std::vector<double>>;
using EdgesByDoubles = SGraphEdgeIterator<std::vector<double>>;
using NodesByBool = SGraphNodeIterator<bool>;
using EdgesByBool = SGraphEdgeIterator<bool>;
using NodesByBools = SGraphNodeIterator<std::vector<bool>>;
using EdgesByBools = SGraphEdgeIterator<std::vector<bool>>;
using NodesByInts = SGraphNodeIterator<std::vector<int>>;
using EdgesByInts = SGraphEdgeIterator<std::vector<int>>;
}  // namespace pool_managers
}  // namespace orl

// Instantiates the pool of one filtered iterator class, here.
#define ORLENTA_POOL_MANAGER(ITERATOR)                   \
  template orl::MemoryPool<ITERATOR>::MemoryChunkManager \
      orl::MemoryPool<ITERATOR>::_memoryChunkManager

ORLENTA_POOL_MANAGER(orl::pool_managers::NodesByStrings);
ORLENTA_POOL_MANAGER(orl::pool_managers::EdgesByStrings);
ORLENTA_POOL_MANAGER(orl::pool_managers::NodesByColors);
ORLENTA_POOL_MANAGER(orl::pool_managers::EdgesByColors);
ORLENTA_POOL_MANAGER(orl::pool_managers::NodesByPoints);
ORLENTA_POOL_MANAGER(orl::pool_managers::EdgesByPoints);
ORLENTA_POOL_MANAGER(orl::pool_managers::NodesByDoubles);
ORLENTA_POOL_MANAGER(orl::pool_managers::EdgesByDoubles);
ORLENTA_POOL_MANAGER(orl::pool_managers::NodesByBool);
ORLENTA_POOL_MANAGER(orl::pool_managers::EdgesByBool);
ORLENTA_POOL_MANAGER(orl::pool_managers::NodesByBools);
ORLENTA_POOL_MANAGER(orl::pool_managers::EdgesByBools);
ORLENTA_POOL_MANAGER(orl::pool_managers::NodesByInts);
ORLENTA_POOL_MANAGER(orl::pool_managers::EdgesByInts);

#undef ORLENTA_POOL_MANAGER

#endif  // ORLENTA_PLUGIN_POOLMANAGERS_H
