"""Drawing and packaging code shared by the artwork of both plug-ins."""
