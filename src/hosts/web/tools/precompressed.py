"""Choosing among a file's precompressed copies (FILE.br, FILE.gz beside FILE) by the request's
Accept-Encoding, as any static server should: the smallest the browser takes, else the file."""
import os

# Best first: Brotli is the smaller of the two for every file of the site.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The codings an Accept-Encoding header allows, with their weights (q=0 refuses one)."""
    weights = {}
    for part in (header or "").split(","):
        fields = [f.strip() for f in part.split(";")]
        name = fields[0].lower()
        if not name:
            continue
        q = 1.0
        for f in fields[1:]:
            if f.lower().startswith("q="):
                try:
                    q = float(f[2:])
                except ValueError:
                    q = 0.0
        weights[name] = q
    return weights


def choose(path, accept_encoding):
    """(file to send, its Content-Encoding or None) for the file at `path`."""
    weights = accepted(accept_encoding)
    star = weights.get("*", 0.0)
    best = None
    for coding, suffix in ENCODINGS:
        q = weights.get(coding, star)
        if q > 0 and os.path.isfile(path + suffix) and (best is None or q > best[2]):
            best = (path + suffix, coding, q)
    return (best[0], best[1]) if best else (path, None)


def has_copies(path):
    """Whether the file has precompressed copies, so its response varies by Accept-Encoding."""
    return any(os.path.isfile(path + suffix) for _, suffix in ENCODINGS)
