"""ID3v2.3 tag with a year frame and a private frame carrying an XMP packet."""

import struct

TAG_BYTES = 4592  # fixed, padded size: metadata can be edited without moving the audio
XMP_PADDING = 2048  # the customary room an XMP packet leaves for in-place edits

XMP_TEMPLATE = """<?xpacket begin="\ufeff" id="W5M0MpCehiHzreSzNTczkc9d"?>
<x:xmpmeta xmlns:x="adobe:ns:meta/">
 <rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
  <rdf:Description rdf:about=""
    xmlns:dc="http://purl.org/dc/elements/1.1/"
    xmlns:xmp="http://ns.adobe.com/xap/1.0/"
    xmlns:xmpDM="http://ns.adobe.com/xmp/1.0/DynamicMedia/">
   <dc:title><rdf:Alt><rdf:li xml:lang="x-default">{title}</rdf:li></rdf:Alt></dc:title>
   <dc:creator><rdf:Seq><rdf:li>{artist}</rdf:li></rdf:Seq></dc:creator>
   <xmp:CreatorTool>{tool}</xmp:CreatorTool>
   <xmpDM:genre>{genre}</xmpDM:genre>
   <xmpDM:tempo>{tempo}</xmpDM:tempo>
   <xmpDM:key>{key}</xmpDM:key>
   <xmpDM:audioSampleRate>{rate}</xmpDM:audioSampleRate>
   <xmpDM:audioChannelType>Stereo</xmpDM:audioChannelType>
   <xmpDM:audioCompressor>MP3</xmpDM:audioCompressor>
  </rdf:Description>
 </rdf:RDF>
</x:xmpmeta>
{padding}
<?xpacket end="w"?>"""


def xmp_packet(**fields):
    padding = "\n".join([" " * 99] * (XMP_PADDING // 100))
    return XMP_TEMPLATE.format(padding=padding, **fields).encode("utf-8")


def _frame(frame_id, payload):
    return frame_id.encode("ascii") + struct.pack(">IH", len(payload), 0) + payload


def _syncsafe(n):
    return bytes((n >> shift) & 0x7F for shift in (21, 14, 7, 0))


def id3v23(year, xmp):
    """Whole tag, header included, padded with zeros to TAG_BYTES."""
    frames = _frame("TYER", b"\x00" + year.encode("ascii")) + _frame("PRIV", b"XMP\x00" + xmp)
    body_size = TAG_BYTES - 10
    if len(frames) > body_size:
        raise ValueError(f"frames need {len(frames)} bytes, the tag holds {body_size}")
    return b"ID3\x03\x00\x00" + _syncsafe(body_size) + frames + bytes(body_size - len(frames))
