#!/usr/bin/env python3
# Stability check over random switch mixes: formats each example under a random preset, flags
# and numbers, formats the output again with the same switches, and prints every run whose
# second output differs (IDEM) or that fails (FAIL).
#
#   bench/switchmix.py SEED COUNT BRELM
import os, random, subprocess, sys, concurrent.futures
seed, count, B = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
ex = os.environ.get("EXAMPLES", os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "examples"))
files = sorted(f for f in os.listdir(ex) if f.endswith(".sql"))
presets = ["", "-al", "-ar", "-ai", "-lsql", "-rsql", "-isql"]
flags = ["-aav", "-acav", "-actv", "-acarv", "-as", "-c-", "-co-", "-sao-", "-ncb-", "-bus", "-bus-", "-bbj", "-pcr",
         "-rask", "-aci", "-acs", "-amso", "-amc", "-abuc", "-rs", "-rs-", "-kpit", "-kitt", "-rael", "-buml", "-id", "-isc", "-ni", "-uk", "-lk", "-ci+", "-sbi"]
nums = [("-ps", [1, 2, 4]), ("-mcs", [40, 50, 60, 80, 100]), ("-milipl", [2, 3]), ("-mlipl", [3, 5]), ("-is", [2, 3, 4])]
rnd = random.Random(seed)
jobs = []
for _ in range(count):
    sw = rnd.choice(presets).split()
    sw += rnd.sample(flags, rnd.randint(0, 4))
    for name, vals in nums:
        if rnd.random() < 0.35: sw += [name, str(rnd.choice(vals))]
    jobs.append((rnd.choice(files), sw))
def one(job):
    f, sw = job
    t = open(os.path.join(ex, f), "rb").read()
    r1 = subprocess.run([B, "-i", "stdin", "-o", "stdout"] + sw, input=t, capture_output=True)
    if r1.returncode != 0: return "FAIL rc=%d %s %s: %s" % (r1.returncode, f, " ".join(sw), r1.stderr.decode(errors="replace")[:200])
    r2 = subprocess.run([B, "-i", "stdin", "-o", "stdout"] + sw, input=r1.stdout, capture_output=True)
    if r2.returncode != 0 or r2.stdout != r1.stdout: return "IDEM %s %s" % (f, " ".join(sw))
    return None
with concurrent.futures.ThreadPoolExecutor(6) as pool:
    for res in pool.map(one, jobs):
        if res: print(res, flush=True)
print("finished", count)
