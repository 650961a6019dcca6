#!/usr/bin/env python3
"""Writes the graphs of docs/layouts/ without positions, as GraphML for orlenta-render and as DOT
for Graphviz (into a temporary folder), then draws each with both into docs/layouts/: karate, Les Miserables, a 2,000-node random geometric
graph and a 200-node random directed acyclic graph.

    python3 docs/layouts/make_layouts.py ORLENTA_RENDER   # from the repository's folder
"""
import random
import subprocess
import sys
import tempfile

import networkx as nx

HERE = "docs/layouts/"


def random_dag(nodes, edges, seed):
    rng = random.Random(seed)
    g = nx.DiGraph()
    g.add_nodes_from(range(nodes))
    while g.number_of_edges() < edges:
        a, b = sorted(rng.sample(range(nodes), 2))
        if b - a <= 12:  # mostly short spans, as a dependency graph has
            g.add_edge(a, b)
    return g


def plain(g):
    h = g.__class__()
    h.add_nodes_from(g.nodes)
    h.add_edges_from(g.edges)
    return h


def write_dot(g, path):
    directed = g.is_directed()
    with open(path, "w") as f:
        f.write(("digraph" if directed else "graph") + " g {\n")
        f.write('node [shape=circle, label="", width=0.2, style=filled, fillcolor=black];\n')
        for n in g.nodes:
            f.write('"%s";\n' % n)
        for a, b in g.edges:
            f.write('"%s" %s "%s";\n' % (a, "->" if directed else "--", b))
        f.write("}\n")


GRAPHS = [
    ("karate", plain(nx.karate_club_graph()), "neato"),
    ("lesmis", plain(nx.les_miserables_graph()), "neato"),
    ("geometric", plain(nx.random_geometric_graph(2000, 0.04, seed=1)), "sfdp"),
    ("dag", random_dag(200, 300, seed=5), "dot"),
]

tool = sys.argv[1]
graphs = tempfile.mkdtemp() + "/"
for name, g, graphviz in GRAPHS:
    nx.write_graphml(g, graphs + name + ".graphml")
    write_dot(g, graphs + name + ".dot")
    subprocess.run([tool, graphs + name + ".graphml", "-o", HERE + name + ".png", "--size",
                    "600x600", "--compression", "small"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run([graphviz, "-Tpng", "-Gsize=6.25,6.25", graphs + name + ".dot", "-o",
                    HERE + name + "-graphviz.png"], check=True)
