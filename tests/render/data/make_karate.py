"""Writes NetworkX's karate club graph, laid out and shaped, for the vector picture tests.

Zachary's karate club (34 members, 78 friendships) from NetworkX's own datasets, laid out with
spring_layout (seed 7, scaled to 100 units), each member a polygon chosen by its club (Mr. Hi's:
hexagons; the Officer's: five-pointed stars) in a colour by its degree, with a black outline
of 1 pixel; written with NetworkX's GraphML writer (numeric x and y attributes).
Usage: python3 make_karate.py OUT.graphml
"""
import math
import sys

import networkx as nx


def regular(corners, inner=None):
    points = []
    for k in range(corners):
        radius = inner if inner is not None and k % 2 == 1 else 1.0
        angle = math.pi / 2 + 2 * math.pi * k / corners
        points.append("(%.4f,%.4f,0)" % (radius * math.cos(angle), radius * math.sin(angle)))
    return "(" + ", ".join(points) + ")"


HEXAGON = regular(6)
STAR = regular(10, 0.382)
COLOURS = ["#4363d8", "#3cb44b", "#e6194b", "#f58231", "#911eb4"]

graph = nx.karate_club_graph()
layout = nx.spring_layout(graph, seed=7, scale=100)
out = nx.Graph()
for n, data in graph.nodes(data=True):
    x, y = layout[n]
    out.add_node(str(n), x=float(x), y=float(y), viewSize="(9,9,1)",
                 viewCoords=HEXAGON if data["club"] == "Mr. Hi" else STAR,
                 viewColor=COLOURS[min(graph.degree(n) // 4, 4)], viewBorderColor="#000000",
                 viewBorderWidth=1.0)
for a, b in graph.edges():
    out.add_edge(str(a), str(b))
nx.write_graphml(out, sys.argv[1])
