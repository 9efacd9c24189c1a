# sources of this area, listed explicitly
