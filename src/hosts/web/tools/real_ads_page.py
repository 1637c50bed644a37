"""The page of the real-adverts variant: its adapter script after the shell's, the scripts'
addresses for it to read, and the content policy the ad server's own guide asks for.

The ad server supports only a strict policy (its guide "Integrate with a Content Security
Policy", developers.google.com/publisher-tag/guides/content-security-policy): scripts admitted
by hash with 'strict-dynamic' (so the scripts the page's own insert may run, whatever domain
the ad server serves from this year), plus 'unsafe-eval' and https: as it lists them, object-src
'none' and base-uri 'none'. Its adverts render in cross-domain frames and load images and
connections from domains that change over time, so frames, images and connections are admitted
over https (and the configured scripts' own origins), nothing else beyond what the page had.
"""
import json
from urllib.parse import urlsplit

SCRIPT = "real_ads.js"


def origin(url):
    """A script's origin for the policy; a path on the site's own server is 'self'."""
    u = urlsplit(url)
    return f"{u.scheme}://{u.netloc}" if u.scheme else "'self'"


def load(path):
    with open(path) as f:
        return json.load(f)


def scripts(names):
    """The page's scripts with the adapter's after the shell's (it wraps the shell's sound)."""
    return names + [SCRIPT]


def config_block(config):
    """The addresses, as data the adapter reads (a script element of a type nothing runs)."""
    text = json.dumps({"gptScript": config["gptScript"], "cmpScript": config["cmpScript"]}).replace("<", "\\u003c")
    return f'<script type="application/json" id="ads-config">{text}</script>'


def policy(html, config):
    """The page's content policy opened for the ad server and the consent platform."""
    origins = [origin(config["gptScript"])]
    if config["cmpScript"] != "none":
        origins.append(origin(config["cmpScript"]))
    hosts = " ".join(dict.fromkeys(origins))
    changes = {
        "script-src @SCRIPT_HASHES@ 'wasm-unsafe-eval'":
            f"script-src @SCRIPT_HASHES@ 'strict-dynamic' 'unsafe-eval' 'wasm-unsafe-eval' {hosts} https:",
        "img-src 'self'": f"img-src 'self' data: https: {hosts}",
        "connect-src 'self'": f"connect-src 'self' https: {hosts}",
        "default-src 'self';": f"default-src 'self'; frame-src https: {hosts};",
    }
    for old, new in changes.items():
        if html.count(old) != 1:
            raise SystemExit(f"real_ads_page.py: the page's policy should hold {old!r} once")
        html = html.replace(old, new)
    return html.replace("@SCRIPTS@", config_block(config) + "\n@SCRIPTS@")
