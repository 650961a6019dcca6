#!/usr/bin/python3
"""Writes lesmis.graphml and lesmis.dot: NetworkX's Les Miserables co-appearance graph laid out
with spring_layout, for the README's picture and its Graphviz counterpart.

Each character is a polygon whose shape tells its degree (a star for the few most connected, an
octagon, hexagon, diamond or triangle for fewer ties) and whose colour tells its community
(greedy modularity), labelled with its name. Edges are wider for more co-appearances. The same
positions, shapes, colours and labels go into lesmis.dot for `neato -n2`. Needs Debian's
python3-networkx (with numpy); run it from anywhere, it writes beside itself.
"""
import math
import os
import xml.sax.saxutils

import networkx as nx

HERE = os.path.dirname(os.path.abspath(__file__))
SCALE = 500.0  # layout units per spring_layout unit: points in the DOT file
PALETTE = ["#4363d8", "#e6194b", "#3cb44b", "#f58231", "#911eb4", "#42d4f4", "#f032e6",
           "#9a6324", "#469990", "#808000"]


def shape_of(degree):
    """(name for Graphviz, corners, inner radius of the odd corners) by degree."""
    if degree >= 20:
        return "star", 10, 0.382
    if degree >= 10:
        return "octagon", 8, 1.0
    if degree >= 6:
        return "hexagon", 6, 1.0
    if degree >= 3:
        return "diamond", 4, 1.0
    return "triangle", 3, 1.0


def point_list(corners, inner):
    points = []
    for k in range(corners):
        radius = inner if k % 2 == 1 else 1.0
        angle = math.pi / 2 + 2 * math.pi * k / corners
        points.append("(%.4f,%.4f)" % (radius * math.cos(angle), radius * math.sin(angle)))
    return "(" + ", ".join(points) + ")"


def main():
    graph = nx.les_miserables_graph()
    positions = nx.spring_layout(graph, seed=7, k=0.35)
    communities = nx.algorithms.community.greedy_modularity_communities(graph)
    colour = {}
    for index, members in enumerate(communities):
        for name in members:
            colour[name] = PALETTE[index % len(PALETTE)]
    ids = {name: "n%d" % i for i, name in enumerate(graph.nodes)}
    # Graphviz gets the node size orlenta-render picks for a file without viewSize: 0.6 of the
    # median distance between nearest node centres.
    nearest = sorted(min(math.dist(positions[a], positions[b]) for b in graph.nodes if b != a)
                     for a in graph.nodes)
    side = 0.6 * nearest[len(nearest) // 2] * SCALE / 72  # inches

    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<graphml xmlns="http://graphml.graphdrawing.org/xmlns">',
             '  <key id="x" for="node" attr.name="x" attr.type="double"/>',
             '  <key id="y" for="node" attr.name="y" attr.type="double"/>',
             '  <key id="label" for="node" attr.name="label" attr.type="string"/>',
             '  <key id="shape" for="node" attr.name="viewCoords" attr.type="string"/>',
             '  <key id="fill" for="node" attr.name="viewColor" attr.type="string"/>',
             '  <key id="bw" for="node" attr.name="viewBorderWidth" attr.type="double">'
             '<default>1</default></key>',
             '  <key id="ew" for="edge" attr.name="viewBorderWidth" attr.type="double"/>',
             '  <graph edgedefault="undirected">']
    dot = ["graph lesmis {",
           '  graph [pad=0.2, dpi=72, splines=line, outputorder=edgesfirst];',
           '  node [style=filled, fixedsize=true, fontname="DejaVu Sans", fontsize=12, '
           'color="#000000", penwidth=1, width=%.4f, height=%.4f];' % (side, side),
           '  edge [color="#606060"];']
    for name in graph.nodes:
        x, y = positions[name]
        shape, corners, inner = shape_of(graph.degree[name])
        label = xml.sax.saxutils.escape(name)
        lines.append('    <node id="%s"><data key="x">%.4f</data><data key="y">%.4f</data>'
                     '<data key="label">%s</data><data key="shape">%s</data>'
                     '<data key="fill">%s</data></node>'
                     % (ids[name], x * SCALE, y * SCALE, label, point_list(corners, inner),
                        colour[name]))
        dot_shape = shape  # Graphviz knows each of these shapes by the same name
        dot.append('  %s [pos="%.2f,%.2f!", label="%s", fillcolor="%s", shape=%s];'
                   % (ids[name], x * SCALE, y * SCALE, name, colour[name], dot_shape))
    for a, b, data in graph.edges(data=True):
        width = 1 + math.log2(data.get("weight", 1))
        lines.append('    <edge source="%s" target="%s"><data key="ew">%.2f</data></edge>'
                     % (ids[a], ids[b], width))
        dot.append('  %s -- %s [penwidth=%.2f];' % (ids[a], ids[b], width))
    lines += ["  </graph>", "</graphml>", ""]
    dot += ["}", ""]
    with open(os.path.join(HERE, "lesmis.graphml"), "w", encoding="utf-8") as out:
        out.write("\n".join(lines))
    with open(os.path.join(HERE, "lesmis.dot"), "w", encoding="utf-8") as out:
        out.write("\n".join(dot))


if __name__ == "__main__":
    main()
