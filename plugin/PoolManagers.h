// plugin/PoolManagers.h: the iterator-pool managers of the plug-in library go here (they are initialised before every other static of the library).
