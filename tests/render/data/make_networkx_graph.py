"""Writes, with NetworkX's own GraphML writer, the three-node graph the render tool tests draw.

red: a square at (0, 0); green: a square at (10, 0); blue: a triangle pointing up at (0, 10);
each 2 x 2 units, without an outline; edges red-green and red-blue. Positions are the plain
numeric x and y attributes that NetworkX (and many other tools) write.
Usage: python3 make_networkx_graph.py OUT.graphml
"""
import sys

import networkx as nx

SQUARE = "((0,0,0), (1,0,0), (1,1,0), (0,1,0))"
TRIANGLE = "((0,0,0), (2,0,0), (1,2,0))"

graph = nx.Graph()
common = {"viewSize": "(2,2,1)", "viewBorderWidth": 0.0}
graph.add_node("red", x=0.0, y=0.0, viewColor="#ff0000", viewCoords=SQUARE, **common)
graph.add_node("green", x=10.0, y=0.0, viewColor="(0,255,0,255)", viewCoords=SQUARE, **common)
graph.add_node("blue", x=0.0, y=10.0, viewColor="#0000ff", viewCoords=TRIANGLE, **common)
graph.add_edge("red", "green")
graph.add_edge("red", "blue")
nx.write_graphml(graph, sys.argv[1])
